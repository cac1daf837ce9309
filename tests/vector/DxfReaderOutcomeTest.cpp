// What the reader makes of every shipped drawing and of the DXF fuzz corpus,
// held to pinned hashes: whether each file reads, every stored number to the
// bit, every layer, block and entity, and every message, log line and read
// error, also for the file cut short at several places. A file reads alike
// from disk and from memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "vector/DxfFile.h"

namespace fs = std::filesystem;

namespace {

// A double by its bits, so that the text is the same in every locale.
std::string OutcomeBits(double d) {
  // Copying the bytes keeps what a printed decimal may lose: 0.0 gives sixteen zeros but -0.0
  // gives 8000000000000000, so even a changed sign of zero alters the text and with it the hash.
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  // The leading space parts each number from the one before it, and the fixed sixteen digits keep
  // leading zeros, so two different rows of numbers cannot run together into the same text.
  return StrPrintf(" %016llx", static_cast<unsigned long long>(u));
}

// All four components go in, w as well, so a reader that left w different while x, y and z agree
// would still be noticed.
std::string OutcomeBits(const CVec& v) { return OutcomeBits(v.x) + OutcomeBits(v.y) + OutcomeBits(v.z) + OutcomeBits(v.w); }

// Gives one entity as text: a common head of type name, layer and colour, then the fields of its
// own kind, then a line end. ReadOutcome calls it both for the entities of a block and for those
// of the drawing, so any change to this text changes the hash of each drawing holding such an
// entity.
std::string OutcomeEntityText(const CDxfEntity& e) {
  // A null layer must be replaced before it reaches the format, since %s with a null pointer is
  // undefined.
  std::string s = StrPrintf("%s [%s] %d", e.GetTypeName(), e.GetLayer() != nullptr ? e.GetLayer() : "(null)",
                            e.GetColour());
  // The casts below are not checked at run time. Each relies on GetType naming the class the
  // entity really has, so a new case has to pair the type constant with its own class.
  switch (e.GetType()) {
    case DXF_POINT: s += OutcomeBits(static_cast<const CDxfPoint&>(e).m_Position); break;
    case DXF_LINE: {
      const auto& l = static_cast<const CDxfLine&>(e);
      s += OutcomeBits(l.m_Start) + OutcomeBits(l.m_End);
      break;
    }
    case DXF_POLYLINE: {
      const auto& p = static_cast<const CDxfPline&>(e);
      s += StrPrintf(" closed %d", p.IsClosed() ? 1 : 0) + OutcomeBits(p.GetStartWidth()) + OutcomeBits(p.GetEndWidth());
      // Vertices are written in stored order, one to a line that begins with "v", with bulge and
      // both widths. The order is part of the outcome: the same vertices stored the other way
      // round give another hash.
      for (const CDxfVertex& v : p.Vertices())
        s += "\n v" + OutcomeBits(v.m_Point) + OutcomeBits(v.m_Bulge) + OutcomeBits(v.m_StartWidth) + OutcomeBits(v.m_EndWidth);
      break;
    }
    case DXF_CIRCLE: {
      const auto& c = static_cast<const CDxfCircle&>(e);
      s += OutcomeBits(c.m_Centre) + OutcomeBits(c.m_Radius);
      break;
    }
    case DXF_ELLIPSE: {
      const auto& c = static_cast<const CDxfEllipse&>(e);
      s += OutcomeBits(c.m_Centre) + OutcomeBits(c.m_XRadius) + OutcomeBits(c.m_YRadius);
      break;
    }
    case DXF_ARC: {
      const auto& a = static_cast<const CDxfArc&>(e);
      s += OutcomeBits(a.m_Centre) + OutcomeBits(a.m_Radius) + OutcomeBits(a.m_StartAngle) + OutcomeBits(a.m_EndAngle);
      break;
    }
    case DXF_TEXT: {
      // The text stands between angle brackets so that blanks at its start or end, or an empty
      // text, show in the outcome. The justifications and both flags are written as plain
      // integers.
      const auto& t = static_cast<const CDxfText&>(e);
      s += " <" + t.GetText() + "> " + t.m_FaceName + OutcomeBits(t.m_Insertion) + OutcomeBits(t.m_Alignment) +
           OutcomeBits(t.m_Rotation) + OutcomeBits(t.m_Extrusion) + OutcomeBits(t.m_Height) + OutcomeBits(t.m_WidthFactor) +
           StrPrintf(" %d %d %d %d", t.m_HorzJustify, t.m_VertJustify, t.m_Flags[0], t.m_Flags[1]);
      break;
    }
    case DXF_MESH: {
      const auto& m = static_cast<const CDxfMesh&>(e);
      for (unsigned i = 0; i < m.GetPointCount(); ++i) s += "\n p" + OutcomeBits(m.GetPoint(i));
      // All four corner slots are written whatever the corner count says. For a face of three
      // corners the fourth slot is therefore part of the hash too, and must hold the same value on
      // each run.
      for (const CDxfMeshFace& f : m.Faces())
        s += StrPrintf("\n f %d %d %d %d %d", f.m_NumCorners, f.m_Corners[0], f.m_Corners[1], f.m_Corners[2],
                       f.m_Corners[3]);
      break;
    }
    case DXF_PGONMESH: {
      const auto& m = static_cast<const CDxfPgonMesh&>(e);
      // The face count is cast because %llu needs an unsigned long long, whatever type GetNumFaces
      // returns on the platform.
      s += StrPrintf(" %u x %u flags %d faces %llu", m.GetM(), m.GetN(), m.GetFlags(),
                     static_cast<unsigned long long>(m.GetNumFaces()));
      for (const CVec& p : m.Points()) s += "\n p" + OutcomeBits(p);
      break;
    }
    case DXF_INSERT: {
      const auto& i = static_cast<const CDxfInsert&>(e);
      // Only the block's name is written, not what the block holds. ReadOutcome writes the
      // contents of each block once, so blocks inserted many times or inside each other do not
      // make the text grow with each insert. An insert without a block shows as "(none)".
      s += " of " + (i.GetBlock() != nullptr ? i.GetBlock()->GetName() : std::string("(none)")) +
           OutcomeBits(i.m_Insertion) + OutcomeBits(i.m_Scale) + OutcomeBits(i.m_Rotation);
      break;
    }
    // An entity of a kind not listed adds its type name, layer and colour alone. A change in its
    // other fields would not show until a case is added here.
    default: break;
  }
  return s + "\n";
}

// The log without its dates and the line that opened it.
std::string OutcomeLogLines(const std::string& log) {
  // Matches a bracketed stamp of three pairs of digits with slashes, a blank, three pairs with
  // colons, and the closing "]:". The pattern is static, so it is compiled on the first call and
  // then reused.
  static const std::regex stamp(R"(\[\d\d/\d\d/\d\d \d\d:\d\d:\d\d\]:)");
  // Cuts after the first line end: "opened\nx\n" leaves "x\n". With no line end find gives npos,
  // npos + 1 wraps round to 0, and the whole text stays.
  std::string text = log.substr(std::min(log.size(), log.find('\n') + 1));
  return std::regex_replace(text, stamp, "[stamp]:");
}

// One read: its result, what it stored and everything it said.
std::string ReadOutcome(const CDxfFile& file, bool read, const fs::path& log) {
  // Expects the file just read and the log still set to the given path. The callers set the log,
  // read, call this, and only then reset the logger, so the boxes and log lines gathered here
  // belong to that one read.
  std::string s = StrPrintf("read %d <%s>\n", read ? 1 : 0, file.GetReadError().c_str());
  for (const std::string& text : Messages().Texts()) s += "box <" + text + ">\n";
  // The message list is shared by all reads in the process. Without clearing it here, the boxes of
  // one read would be counted again in the outcome of the next.
  Messages().Clear();
  s += "log <" + OutcomeLogLines(ReadFileBytes(log)) + ">\n";
  s += "rotation" + OutcomeBits(file.GetRotation()) + "\n";
  // Layers, blocks and entities are written in the order the file holds them, so a reader that
  // stored the same items in another order would not match its pinned hash.
  for (unsigned i = 0; i < file.Layers().GetCount(); ++i) {
    const CDxfLayer* l = file.Layers().GetLayer(i);
    s += StrPrintf("layer [%s] %d %d %d\n", l->GetName(), l->GetColour(), l->GetLineStyle(), l->IsOn() ? 1 : 0);
  }
  for (unsigned i = 0; i < file.Blocks().GetCount(); ++i) {
    const CDxfBlock* b = file.Blocks().GetBlock(i);
    s += "block [" + b->GetName() + "] [" + b->GetLayer() + "]" + OutcomeBits(b->GetBasePoint()) + "\n";
    // The blank in front sets an entity inside a block apart from one of the drawing itself, which
    // the last loop writes without it. An entity that moved from a block to the drawing thus
    // changes the text.
    for (const auto& e : b->Entities().Entities()) s += ' ' + OutcomeEntityText(*e);
  }
  for (const auto& e : file.Entities().Entities()) s += OutcomeEntityText(*e);
  return s;
}

// Replaces each occurrence of one text by another, working on its own copy. The search goes on
// behind the text just put in, so a replacement that contains the searched text is not replaced
// again: "ab ab" with "ab" to "xab" gives "xab xab". The searched text must not be empty, for an
// empty one is found at every place and the loop would not end.
std::string OutcomeReplaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every drawing under data/ and every file of the reader's fuzz corpus, by
// its path in the source tree.
std::vector<std::string> OutcomeDrawings(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root / "data")) {
    std::string ext = entry.path().extension().string();
    // The case is ignored because the shipped drawings end in both ".dxf" and ".DXF". The names
    // keep their own case, and the pinned table has to spell them the same way.
    if (entry.is_regular_file() && EqualsNoCase(ext, ".dxf"))
      names.push_back(entry.path().lexically_relative(root).generic_string());
  }
  // This directory is read without its subdirectories and without looking at the extension, so
  // each regular file put here becomes part of the test. The names are relative to the root and
  // use forward slashes on each platform, which is how the pinned table spells them.
  for (const auto& entry : fs::directory_iterator(root / "fuzz/corpus/dxf_reader_fuzz"))
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(root).generic_string());
  // A directory iterator gives its entries in no stated order; sorting makes the drawings run in
  // the same order everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// The hash of each drawing's outcomes, as the reader gave them when they were
// pinned.
const std::map<std::string, std::uint64_t>& PinnedOutcomes() {
  // The map is static and handed out by reference. The test compares an iterator from one call
  // with end() from another, which is valid only because both calls give the same map. Each value
  // is the hash of eight outcomes joined together, not of the drawing's bytes.
  static const std::map<std::string, std::uint64_t> pinned = {
      {"data/DxfLetters/0.dxf", 0x1f4541fb7c0cdb85ull},
      {"data/DxfLetters/1.dxf", 0x068e9c480c81ac98ull},
      {"data/DxfLetters/2.dxf", 0x35ffb596bd20607aull},
      {"data/DxfLetters/3.dxf", 0xe2cd064ab29d0378ull},
      {"data/DxfLetters/4.dxf", 0xe08e6aa090c891ddull},
      {"data/DxfLetters/5.dxf", 0xd467214550895504ull},
      {"data/DxfLetters/6.dxf", 0x4186345b892f5900ull},
      {"data/DxfLetters/7.dxf", 0xcfadbeed790d460full},
      {"data/DxfLetters/8.dxf", 0xcd363120518b2c0cull},
      {"data/DxfLetters/9.dxf", 0x59f8698da26a832dull},
      {"data/DxfLetters/A.dxf", 0x6d1b569418090849ull},
      {"data/DxfLetters/B.dxf", 0x7bacb02d53fd5cb5ull},
      {"data/DxfLetters/C.dxf", 0x742a585871a9b3efull},
      {"data/DxfLetters/D.dxf", 0x8782572022d53d54ull},
      {"data/DxfLetters/E.dxf", 0x6ca67e0695e0f147ull},
      {"data/DxfLetters/F.dxf", 0xb456304d653dcaecull},
      {"data/DxfLetters/G.dxf", 0xfc18270943f08a87ull},
      {"data/DxfLetters/H.dxf", 0xe0eea030f3b5b64bull},
      {"data/DxfLetters/I.dxf", 0xb64be3df3e20d5f7ull},
      {"data/DxfLetters/J.dxf", 0x2de75b32ca3aed9cull},
      {"data/DxfLetters/K.dxf", 0x8987b33b0c0d5c92ull},
      {"data/DxfLetters/L.dxf", 0xa2ff4984de198374ull},
      {"data/DxfLetters/M.dxf", 0xbd457a80f9ffed90ull},
      {"data/DxfLetters/N.dxf", 0x177463420dc5270aull},
      {"data/DxfLetters/O.dxf", 0x81a686320d06dec8ull},
      {"data/DxfLetters/P.dxf", 0xb04beb56a9294407ull},
      {"data/DxfLetters/Q.dxf", 0x3a9f2d420af22adaull},
      {"data/DxfLetters/QMARK.dxf", 0xa12fe271d4a6e1a6ull},
      {"data/DxfLetters/R.dxf", 0x3226339bbe3cf850ull},
      {"data/DxfLetters/S.dxf", 0x3435be6bd29b16ceull},
      {"data/DxfLetters/T.dxf", 0x90dfe232722d568dull},
      {"data/DxfLetters/U.dxf", 0x04ef1ac2fb83a316ull},
      {"data/DxfLetters/V.dxf", 0x382f7839c2f0e73bull},
      {"data/DxfLetters/W.dxf", 0x375bb2eb8f1a3a2bull},
      {"data/DxfLetters/X.dxf", 0xaad15c6fff63d258ull},
      {"data/DxfLetters/Y.dxf", 0xb74a556f03072490ull},
      {"data/DxfLetters/Z.dxf", 0x79d837e4916a5deaull},
      {"data/Shapes/FLAMES/BLAZE.DXF", 0xd7688836fb4db376ull},
      {"data/Shapes/FLAMES/CAMPFIRE.DXF", 0x26b4999847d27aedull},
      {"data/Shapes/FLAMES/CANDLE.DXF", 0xe27b82425439cfb7ull},
      {"data/Shapes/FLAMES/CROWN.DXF", 0x201473a4640b35f9ull},
      {"data/Shapes/FLAMES/EMBER.DXF", 0x28d96afad0c6d753ull},
      {"data/Shapes/FLAMES/FLARE.DXF", 0x88f6df52a036d85eull},
      {"data/Shapes/FLAMES/HEARTH.DXF", 0x37903718f43a806cull},
      {"data/Shapes/FLAMES/LANTERN.DXF", 0x1108adf24ef86f38ull},
      {"data/Shapes/FLAMES/LICK.DXF", 0x325d625ffa671a9cull},
      {"data/Shapes/FLAMES/PLUME.DXF", 0x254a62604538652cull},
      {"data/Shapes/FLAMES/SPIRIT.DXF", 0x599a89df29b34f4eull},
      {"data/Shapes/FLAMES/TORCH.DXF", 0x9dce9801b2546197ull},
      {"data/Shapes/FLAMES/TWIN.DXF", 0xe056241801e692c5ull},
      {"data/Shapes/FLAMES/WISP.DXF", 0xe16fc6c5d2152f66ull},
      {"data/Shapes/GEOMETRIC/ARROW.DXF", 0xffd356cf66603a36ull},
      {"data/Shapes/GEOMETRIC/BOLT.DXF", 0xf03620488c9d1b91ull},
      {"data/Shapes/GEOMETRIC/CHEVRON.DXF", 0xde60f9cdc7c09416ull},
      {"data/Shapes/GEOMETRIC/CRESCENT.DXF", 0xe9b4178c3c263834ull},
      {"data/Shapes/GEOMETRIC/CROSS.DXF", 0xb322c206c09420f7ull},
      {"data/Shapes/GEOMETRIC/DIAMOND.DXF", 0x4a06a1ac2747c36aull},
      {"data/Shapes/GEOMETRIC/DROP.DXF", 0xfd7e77ed782bf0c9ull},
      {"data/Shapes/GEOMETRIC/GEAR.DXF", 0x91393d0326e0cfcfull},
      {"data/Shapes/GEOMETRIC/HEART.DXF", 0xa04f6ca8ed9d1c89ull},
      {"data/Shapes/GEOMETRIC/HEXAGON.DXF", 0x59e5d4a312a27107ull},
      {"data/Shapes/GEOMETRIC/MALTESE.DXF", 0x17719bc11fce3f62ull},
      {"data/Shapes/GEOMETRIC/OCTAGON.DXF", 0xc2edfe0338eefedbull},
      {"data/Shapes/GEOMETRIC/PENTAGON.DXF", 0x303d4b862d62907aull},
      {"data/Shapes/GEOMETRIC/QUATREFOIL.DXF", 0xdeefbb237f994e83ull},
      {"data/Shapes/GEOMETRIC/SQUIRCLE.DXF", 0x67a38b56da937b42ull},
      {"data/Shapes/GEOMETRIC/STAR5.DXF", 0xb6f78e70d2019503ull},
      {"data/Shapes/GEOMETRIC/STAR6.DXF", 0x3119ad2681874687ull},
      {"data/Shapes/GEOMETRIC/STAR8.DXF", 0xcaab48b8230f85f0ull},
      {"data/Shapes/GEOMETRIC/SUNBURST.DXF", 0xb0921882edcbde49ull},
      {"data/Shapes/GEOMETRIC/TREFOIL.DXF", 0x12929e45c07a059full},
      {"data/Shapes/LEAVES/BEECH.DXF", 0x8b2358e76a2f6e26ull},
      {"data/Shapes/LEAVES/BIRCH.DXF", 0x7591955ce7f018feull},
      {"data/Shapes/LEAVES/CHESTNUT.DXF", 0xb09dae6cb39d5df1ull},
      {"data/Shapes/LEAVES/CLOVER.DXF", 0x152bb594b2405291ull},
      {"data/Shapes/LEAVES/ELM.DXF", 0xbb90c305ba07355full},
      {"data/Shapes/LEAVES/FERN.DXF", 0x40065d73946f79f1ull},
      {"data/Shapes/LEAVES/GINKGO.DXF", 0xd932e67a9a82d8f6ull},
      {"data/Shapes/LEAVES/HOLLY.DXF", 0x92886c3e60175f9bull},
      {"data/Shapes/LEAVES/LAUREL.DXF", 0xd98be61590252cc9ull},
      {"data/Shapes/LEAVES/LINDEN.DXF", 0xfc5fb2cb14eaf53eull},
      {"data/Shapes/LEAVES/MAPLE.DXF", 0xafb50163bb631328ull},
      {"data/Shapes/LEAVES/OAK.DXF", 0x5227faaaaa236d7cull},
      {"data/Shapes/LEAVES/POPLAR.DXF", 0x88afb5ac5bdb1a84ull},
      {"data/Shapes/LEAVES/SWEETGUM.DXF", 0x7634f6a178c434adull},
      {"data/Shapes/LEAVES/WILLOW.DXF", 0x2634cc49202677e3ull},
      {"data/Shapes/PETALS/CARNATION.DXF", 0x2cf6fde3d76bfb03ull},
      {"data/Shapes/PETALS/CHERRY.DXF", 0xe8368f808bd28ab7ull},
      {"data/Shapes/PETALS/CORNFLOWER.DXF", 0x1fa2568c61c41b08ull},
      {"data/Shapes/PETALS/DAISY.DXF", 0x722a505fe81cefa0ull},
      {"data/Shapes/PETALS/IRIS.DXF", 0x1732925af327f7c1ull},
      {"data/Shapes/PETALS/LILY.DXF", 0x748c5224aa56631aull},
      {"data/Shapes/PETALS/LOTUS.DXF", 0x9161f1ebc5f037fbull},
      {"data/Shapes/PETALS/ORCHID.DXF", 0x9401705120e267cfull},
      {"data/Shapes/PETALS/PEONY.DXF", 0xba858137108c6012ull},
      {"data/Shapes/PETALS/POPPY.DXF", 0x1f401718c20b2305ull},
      {"data/Shapes/PETALS/ROSE.DXF", 0x1dfef675391b81acull},
      {"data/Shapes/PETALS/SPOON.DXF", 0xc3d6de25593e2c0full},
      {"data/Shapes/PETALS/TEARDROP.DXF", 0x63714a88efd5c3ecull},
      {"data/Shapes/PETALS/TULIP.DXF", 0x8a405a68862ccf6eull},
      {"data/UserForms/FLOWER.DXF", 0xf2c36bf3fe3168d3ull},
      {"data/UserForms/ROSETTE.DXF", 0xe9e1c1715258e56bull},
      {"data/UserForms/STAR.DXF", 0xee3179c060a39d87ull},
      {"data/UserForms/WAVES.DXF", 0x7709dbf1f5c1dce7ull},
      {"fuzz/corpus/dxf_reader_fuzz/arc.dxf", 0xbe352ba36d72214cull},
      {"fuzz/corpus/dxf_reader_fuzz/circle.dxf", 0xb1e23c1c433e8883ull},
      {"fuzz/corpus/dxf_reader_fuzz/classes_objects.dxf", 0x418f1e01561d9983ull},
      {"fuzz/corpus/dxf_reader_fuzz/comment.dxf", 0x823f379d1f092fd6ull},
      {"fuzz/corpus/dxf_reader_fuzz/cr.dxf", 0x2320f9a596c5e0e8ull},
      {"fuzz/corpus/dxf_reader_fuzz/crlf.dxf", 0x7f786b70953c9d06ull},
      {"fuzz/corpus/dxf_reader_fuzz/ellipse_full.dxf", 0x426215ba60026fa1ull},
      {"fuzz/corpus/dxf_reader_fuzz/ellipse_partial.dxf", 0xe93fd0729604fb24ull},
      {"fuzz/corpus/dxf_reader_fuzz/extrusion_negative.dxf", 0xe352a0c9ea45af50ull},
      {"fuzz/corpus/dxf_reader_fuzz/insert_attrib.dxf", 0x40464f83a65b3278ull},
      {"fuzz/corpus/dxf_reader_fuzz/layers.dxf", 0x9786471f43a2814bull},
      {"fuzz/corpus/dxf_reader_fuzz/line.dxf", 0x27cbbfcce2286fcbull},
      {"fuzz/corpus/dxf_reader_fuzz/long_lines.dxf", 0x8e1b19e0d5ea4d3bull},
      {"fuzz/corpus/dxf_reader_fuzz/lwpolyline_closed.dxf", 0xe1fe3db640cb40daull},
      {"fuzz/corpus/dxf_reader_fuzz/mixed_ends_cr.dxf", 0xff536bcb31ee92cbull},
      {"fuzz/corpus/dxf_reader_fuzz/mixed_ends_lf.dxf", 0x13fdc48da148132aull},
      {"fuzz/corpus/dxf_reader_fuzz/nested_blocks.dxf", 0x2333e6841f997f1full},
      {"fuzz/corpus/dxf_reader_fuzz/no_final_newline.dxf", 0x52bc64adac557aaeull},
      {"fuzz/corpus/dxf_reader_fuzz/number_widths.dxf", 0x10affb4cc89a6800ull},
      {"fuzz/corpus/dxf_reader_fuzz/number_widths_cr.dxf", 0xa33b4ff9b3f4b031ull},
      {"fuzz/corpus/dxf_reader_fuzz/number_widths_lf.dxf", 0xfd06af123890ca51ull},
      {"fuzz/corpus/dxf_reader_fuzz/odd_values.dxf", 0x71f0acd0ac8fbf99ull},
      {"fuzz/corpus/dxf_reader_fuzz/odd_values_cr.dxf", 0xaea17ed00709d3cfull},
      {"fuzz/corpus/dxf_reader_fuzz/paper_space.dxf", 0xd16906febd14142cull},
      {"fuzz/corpus/dxf_reader_fuzz/point.dxf", 0xff0ebe1b0c9d09e6ull},
      {"fuzz/corpus/dxf_reader_fuzz/polyface_mesh.dxf", 0xa711accfba34f917ull},
      {"fuzz/corpus/dxf_reader_fuzz/polygon_mesh.dxf", 0xed09da48f1dd2a5bull},
      {"fuzz/corpus/dxf_reader_fuzz/polyline_bulge.dxf", 0xa7c9f46eda8b2a26ull},
      {"fuzz/corpus/dxf_reader_fuzz/text.dxf", 0x528af1bc27fa6babull},
      {"fuzz/corpus/dxf_reader_fuzz/vport_twist.dxf", 0x08d7233405106eddull},
  };
  return pinned;
}

}  // namespace

TEST(DxfReaderOutcomes, EveryShippedDrawingAndCorpusFileReadsAsPinned) {
  // The paths of the table are relative to the source tree, so the test needs that tree with its
  // drawings at hand when it runs; a missing directory makes the iterators throw.
  const fs::path root = ZX_TEST_SOURCE_DIR;
  TempDir dir;
  const fs::path log = dir / "log.txt";
  // Notes the pinned names met in the loop. Only the presence of a key counts, and the last loop
  // of the test uses it to find table entries that no drawing on disk answers to.
  std::map<std::string, bool> seen;
  for (const std::string& name : OutcomeDrawings(root)) {
    SCOPED_TRACE(name);
    const fs::path path = root / name;
    const std::string bytes = ReadFileBytes(path);
    // Reads the first size bytes of the drawing into a new CDxfFile and returns the outcome,
    // opening the log before and resetting the logger after. Passing the drawing's relative name
    // makes the messages independent of where the source tree lies.
    auto readMemory = [&](size_t size) {
      g_Logger.SetToFile(log.string().c_str(), true);
      CDxfFile file;
      bool read = file.ReadMemory(bytes.data(), size, nullptr, 0, name);
      std::string outcome = ReadOutcome(file, read, log);
      g_Logger.ResetForTest();
      return outcome;
    };
    // The whole file, then the file cut short at seven places.
    std::string outcomes = readMemory(bytes.size());
    // Multiplying before dividing spreads the cuts evenly: a drawing of 100 bytes is cut to 12,
    // 25, 37, 50, 62, 75 and 87. The cuts fall where they may, inside a number or between CR and
    // LF, and their outcomes join the whole file's in one text.
    for (size_t k = 1; k < 8; ++k) outcomes += readMemory(bytes.size() * k / 8);

    g_Logger.SetToFile(log.string().c_str(), true);
    CDxfFile fromDisk;
    bool read = fromDisk.ReadFile(path.string());
    // Messages of a read from disk name the full path, those from memory the relative name.
    // Putting the name in place of the path makes the two texts comparable.
    std::string diskOutcome = OutcomeReplaced(ReadOutcome(fromDisk, read, log), path.string(), name);
    // The logger must be reset before the next line, because readMemory opens the same log file
    // again. The outcome from disk already holds its log lines by then.
    g_Logger.ResetForTest();
    EXPECT_EQ(diskOutcome, readMemory(bytes.size()));

    // The hash covers the eight reads from memory. The read from disk is not in it, being compared
    // with the memory outcome in full just above.
    const std::uint64_t hash = Fnv1a64(outcomes);
    auto it = PinnedOutcomes().find(name);
    // A drawing added since is only held to reading alike both ways.
    if (it == PinnedOutcomes().end()) continue;
    seen[name] = true;
    // On a mismatch the message is a table line ready to paste. A hash that begins with a zero
    // digit prints without it, which is the same number.
    EXPECT_EQ(hash, it->second) << "{\"" << name << "\", 0x" << std::hex << hash << "ull},";
  }
  // The check the other way round: a table entry whose drawing was removed or renamed would
  // otherwise pass unnoticed, as the loop above visits only the files it finds.
  for (const auto& [name, hash] : PinnedOutcomes()) EXPECT_TRUE(seen.count(name) != 0) << name << " was not read";
}
