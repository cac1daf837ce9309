// The generator bases. A generator holds the parameters of one kind of form
// (layout), interpretation or colour scheme and nothing else: no seed and no
// result. It becomes part of a picture only through an instance, which pairs
// a clone of it with a seed. Generators are never shared: every owner holds
// its own copy, so each family has a virtual Clone built on the copy
// constructor.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/NamedCols.h"
#include "render/Color.h"

class CTeskLay;
class CTeskInterp;

class CAsGenerator {
 public:
  virtual ~CAsGenerator() = default;

  // Draws new parameters from the calling thread's random stream.
  virtual void Randomize() = 0;
  // "NoName": display names come from the id tables.
  virtual const char* GetName() const { return "NoName"; }
  // Writes the generator's own keys (its member names) as preset lines.
  virtual void SaveToPreset(std::FILE* file) const = 0;
  // Reads the same keys back; values are stored as read.
  virtual void LoadFromPreset(std::FILE* file) = 0;
  // Appends the files an instance of the generator reads as it is made (a
  // drawing, a picture, letter files); most read none.
  virtual void AddFilesRead(std::vector<std::string>& /*files*/) const {}

  // When true, an instance built from this generator gives its clone new
  // random parameters; when false the parameters stay (the instance draws
  // and throws away the same numbers either way).
  bool m_bRandomizeOnBuild = true;

 protected:
  CAsGenerator() = default;
  CAsGenerator(const CAsGenerator&) = default;
  CAsGenerator& operator=(const CAsGenerator&) = default;
};

class CAsLayGen : public CAsGenerator {
 public:
  // Layouts read their int members back with the unsigned-integer reader.
  static constexpr bool kPresetIntsAsUnsigned = true;

  // The layout type id 1..50.
  virtual int GetLayId() const = 0;
  // Fills the form with primitives through its add operations.
  virtual bool LayOut(CTeskLay* form) = 0;
  virtual std::unique_ptr<CAsLayGen> Clone() const = 0;
  // Copies the keyword text into the buffer; a null buffer is left alone.
  virtual void GetKeywords(std::string* buffer) const = 0;

  // The display name of GetLayId.
  const char* GetLayoutName() const;

  // The vector file a User Form layout draws, which tickling keeps; the
  // empty text and no effect for every other layout.
  virtual std::string GetUserFormFileName() const { return std::string(); }
  virtual void SetUserFormFileName(const std::string&) {}

  // A new generator with default parameters; null (with a log line) for an
  // id outside 1..50 or a class that is not built.
  static std::unique_ptr<CAsLayGen> MakeDefaultLayGen(int id);
  // One discarded draw, then a table row 1..50 by RandInt.
  static std::unique_ptr<CAsLayGen> MakeRandomLayGen();

 protected:
  CAsLayGen() = default;
  CAsLayGen(const CAsLayGen&) = default;
  CAsLayGen& operator=(const CAsLayGen&) = default;
};

class CAsIntGen : public CAsGenerator {
 public:
  virtual void GetKeywords(std::string* buffer) const = 0;
  // Stores the drawing callbacks in the instance; draws nothing.
  virtual void InstallCallbacks(CTeskInterp* interp) const = 0;
  // The interpretation type id 1..43.
  virtual int GetIntId() const = 0;
  virtual std::unique_ptr<CAsIntGen> Clone() const = 0;

  // The display name of GetIntId.
  const char* GetInterpName() const;
  // Replaces the list by a copy of the generator's.
  void GetNamedCols(CNamedCols& out) const;
  // Takes the list only when it has as many entries as the generator's own.
  void SetNamedCols(const CNamedCols& in);
  // True, with the colour, when entry i exists and is fixed.
  bool GetFixedColor(CColor& out, unsigned i) const;
  // The generator's own pointer to the part name that matches (ignoring
  // case); with no match, a level-0 line and the name of entry 0.
  const char* GetNamedColorPointer(const char* name) const;

  // The colour parts, for the class's constructor and the settings dialogs.
  CNamedCols& NamedCols() { return m_NamedCols; }
  const CNamedCols& NamedCols() const { return m_NamedCols; }

  static std::unique_ptr<CAsIntGen> MakeDefaultInterpGen(int id);
  static std::unique_ptr<CAsIntGen> MakeRandomInterpGen();

 protected:
  CAsIntGen() = default;
  CAsIntGen(const CAsIntGen&) = default;
  CAsIntGen& operator=(const CAsIntGen&) = default;

  CNamedCols m_NamedCols;
};

// A colour scheme makes this many colours. The schemes that keep their colours
// apart count a candidate whose channels differ from a colour already taken
// by less than kSchemeNearLimit in sum as near, and draw again up to
// kSchemeMaxAttempts times.
inline constexpr size_t kSchemeColors = 100;
inline constexpr unsigned kSchemeNearLimit = 15;
inline constexpr int kSchemeMaxAttempts = 50;

class CAsSchGen : public CAsGenerator {
 public:
  // The base draws of every scheme: r = RandInt(1, 4); when r is not 1 a
  // variation in [0.15, 0.25]. Stored only while the variation is on.
  void Randomize() override;
  // Appends the scheme's 100 colours.
  virtual void MakeColors(std::vector<CColor>& colors) const = 0;
  virtual std::unique_ptr<CAsSchGen> Clone() const = 0;
  // The scheme type id 1..4.
  virtual int GetSchId() const = 0;

  const char* GetColSchemeName() const;
  // Stores v clamped into [0, 1].
  void SetColorVar(double v);
  double GetColorVar() const { return m_ColorVar; }
  bool IsColorVarOn() const { return m_bColorVarOn; }
  // Off: the scheme's own randomisation draws a variation but keeps the one
  // the user set.
  void SetColorVarOn(bool on) { m_bColorVarOn = on; }

  static std::unique_ptr<CAsSchGen> MakeDefaultColGen(int id);
  static std::unique_ptr<CAsSchGen> MakeRandomColGen();

 protected:
  CAsSchGen() = default;
  CAsSchGen(const CAsSchGen&) = default;
  CAsSchGen& operator=(const CAsSchGen&) = default;

  bool m_bColorVarOn = true;
  double m_ColorVar = 0.0;
};
