// What every registered layout and interpretation does, checked over every
// type id whose class is built: later classes join by registering.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/FormHash.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"

namespace {

std::string Callbacks(const CTeskInterp& interp) {
  return StrPrintf("%p %p %p %p %p %p", reinterpret_cast<void*>(interp.GetOutliner()),
                   reinterpret_cast<void*>(interp.GetFiller()), reinterpret_cast<void*>(interp.GetLiner()),
                   reinterpret_cast<void*>(interp.GetPointer()), reinterpret_cast<void*>(interp.GetEllipser()),
                   reinterpret_cast<void*>(interp.GetOveraller()));
}

}  // namespace

// Randomising from the same seed gives the same parameters; a clone keeps
// them with a cleared flag; saving and loading into a default generator of
// the type gives the same text. Returns the randomised clone, flag cleared.
template <class Gen, class MakeDefault>
std::unique_ptr<Gen> RandomizedCloneKeepsItsParameters(const Gen& gen, MakeDefault makeDefault) {
  auto a = gen.Clone();
  auto b = gen.Clone();
  SeedRandom(77);
  a->Randomize();
  SeedRandom(77);
  b->Randomize();
  EXPECT_EQ(PresetTextOf(*a), PresetTextOf(*b));

  a->m_bRandomizeOnBuild = false;
  auto clone = a->Clone();
  EXPECT_FALSE(clone->m_bRandomizeOnBuild);
  EXPECT_EQ(PresetTextOf(*clone), PresetTextOf(*a));

  CMemoryPresetFile file(PresetTextOf(*a));
  auto loaded = makeDefault();
  loaded->LoadFromPreset(file.File());
  EXPECT_EQ(PresetTextOf(*loaded), PresetTextOf(*a));
  return a;
}

TEST(GeneratorContract, EveryRegisteredLayout) {
  int registered = 0;
  for (unsigned row = 1; row < kNumLayoutRows; ++row) {
    const int id = g_LayoutIdTable[row].id;
    if (FindLayoutMaker(id) == nullptr) continue;
    ++registered;
    SCOPED_TRACE(g_LayoutIdTable[row].name);
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->GetLayId(), id);
    EXPECT_STREQ(gen->GetLayoutName(), g_LayoutIdTable[row].name);
    EXPECT_STREQ(gen->GetName(), "NoName");
    EXPECT_TRUE(gen->m_bRandomizeOnBuild);
    gen->GetKeywords(nullptr);
    std::string words = "untouched";
    gen->GetKeywords(&words);
    EXPECT_NE(words, "untouched");

    auto a = RandomizedCloneKeepsItsParameters(*gen, [id] { return CAsLayGen::MakeDefaultLayGen(id); });

    // Int members are read back with the unsigned reader: a preset without
    // the layout's keys never gives the signed reader's message.
    Messages().Clear();
    CMemoryPresetFile bare("LayoutName=x\n");
    CAsLayGen::MakeDefaultLayGen(id)->LoadFromPreset(bare.File());
    EXPECT_FALSE(Messages().Contains("Could not read integer preset value"));

    // The same generator and seed give the same form, flag set or cleared.
    for (bool randomize : {true, false}) {
      a->m_bRandomizeOnBuild = randomize;
      CTeskLay first(a.get(), 4321);
      CTeskLay second(a.get(), 4321);
      EXPECT_EQ(FormText(first), FormText(second));
      EXPECT_EQ(first.GetLayId(), id);
    }
  }
  EXPECT_GE(registered, 1);
}

TEST(GeneratorContract, EveryRegisteredInterpretation) {
  int registered = 0;
  for (unsigned row = 1; row < kNumInterpRows; ++row) {
    const int id = g_InterpIdTable[row].id;
    if (FindInterpMaker(id) == nullptr) continue;
    ++registered;
    SCOPED_TRACE(g_InterpIdTable[row].name);
    auto gen = CAsIntGen::MakeDefaultInterpGen(id);
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->GetIntId(), id);
    EXPECT_STREQ(gen->GetInterpName(), g_InterpIdTable[row].name);
    EXPECT_STREQ(gen->GetName(), "NoName");
    EXPECT_TRUE(gen->m_bRandomizeOnBuild);
    EXPECT_GE(gen->NamedCols().GetCount(), 1u);
    EXPECT_STREQ(gen->NamedCols().GetPartName(0), "Background");
    gen->GetKeywords(nullptr);
    std::string words = "untouched";
    gen->GetKeywords(&words);
    EXPECT_NE(words, "untouched");

    auto a = RandomizedCloneKeepsItsParameters(*gen, [id] { return CAsIntGen::MakeDefaultInterpGen(id); });
    EXPECT_EQ(a->Clone()->NamedCols().GetCount(), a->NamedCols().GetCount());

    // Installing callbacks draws nothing; the same seed gives the same
    // instance, flag set or cleared.
    for (bool randomize : {true, false}) {
      a->m_bRandomizeOnBuild = randomize;
      CTeskInterp first(a.get(), 99);
      CTeskInterp second(a.get(), 99);
      EXPECT_EQ(Callbacks(first), Callbacks(second));
      EXPECT_EQ(PresetTextOf(*first.GetAsIntGen()), PresetTextOf(*second.GetAsIntGen()));
      EXPECT_EQ(first.GetIntId(), id);
    }
    RandomTestHooks::ResetDrawCount();
    CTeskInterp probe(nullptr, 1);
    a->InstallCallbacks(&probe);
    EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  }
  EXPECT_GE(registered, 1);
}
