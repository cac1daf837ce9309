// "Rough Sketch Interpretation": splits, sizes, roughness, smoothing and
// outline widths of outlines, lines, points and fills. Values reach the
// generator in OK; F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/RoughSketchInt.h"

// Builds the description of one settings dialog and returns it by reference. Each row ties a pair
// of control ids and a caption to a getter, a setter and a range of CRoughSketchInt, so the table
// names member functions and is not bound to a particular generator. InterpDialogHead fills in the
// common part first, and the assignments after it complete that. The result is one shared const
// object, so state of a running dialog has no place in it.
const DialogSpec& RoughSketchDlg() {
  using I = CRoughSketchInt;
  using T = DialogTable<I>;
  // The lambda runs on the first call only, and C++ guards that initialisation against concurrent
  // first calls.
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CRoughSketchDlg", "Rough Sketch Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CRoughSketchDlg)";
    d.help = HelpKind::Contents;
    ControlSpec fillRoughness = T::DblPair(1025, 1024, "Fill Roughness", &I::GetFillRoughness, &I::SetFillRoughness,
                                           I::kFillRoughnessRange, "%6.4f");
    // The limit has to be set before the list below is built, because the list takes a copy of the
    // row.
    fillRoughness.maxChars = 10;
    // The box of the fills' outline width carries the lines' text.
    ControlSpec fillOutline = T::DblPair(1027, 1026, "Line Outline Width", &I::GetFillOutlineWidth,
                                         &I::SetFillOutlineWidth, I::kEdgeWidthRange, "%6.4f");
    fillOutline.maxChars = 10;
    // Several rows share a range: kRoughnessRange serves outlines, lines and points, and
    // kEdgeWidthRange serves all three outline widths. Changing one constant therefore moves
    // several rows.
    d.controls = {
        T::IntPair(1020, 1021, "Outline Splits", &I::GetOutlineSplits, &I::SetOutlineSplits, I::kOutlineSplitsRange),
        T::IntPair(1022, 1023, "Number of Line Splits", &I::GetLineSplits, &I::SetLineSplits, I::kLineSplitsRange),
        T::DblPair(1000, 1001, "Outline Size", &I::GetOutlineSize, &I::SetOutlineSize, I::kOutlineSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "Outline Roughness", &I::GetOutlineRoughness, &I::SetOutlineRoughness,
                   I::kRoughnessRange, "%6.4f"),
        T::DblPair(1004, 1005, "Outline Smoothing", &I::GetOutlineSmoothing, &I::SetOutlineSmoothing,
                   I::kSmoothingRange, "%6.4f"),
        T::DblPair(1006, 1007, "Outline OutLine Width", &I::GetOutlineOutLineWidth, &I::SetOutlineOutLineWidth,
                   I::kEdgeWidthRange, "%6.4f"),
        T::DblPair(1008, 1009, "Line Size", &I::GetRSLineSize, &I::SetRSLineSize, I::kRSLineSizeRange, "%6.4f"),
        T::DblPair(1010, 1011, "Line Roughness", &I::GetLineRoughness, &I::SetLineRoughness, I::kRoughnessRange,
                   "%6.4f"),
        T::DblPair(1012, 1013, "Line Smoothing", &I::GetLineSmoothing, &I::SetLineSmoothing, I::kSmoothingRange,
                   "%6.4f"),
        T::DblPair(1014, 1015, "Line Outline Width", &I::GetLineOutlineWidth, &I::SetLineOutlineWidth,
                   I::kEdgeWidthRange, "%6.4f"),
        T::DblPair(1016, 1017, "Point Size", &I::GetPointSize, &I::SetPointSize, I::kPointSizeRange, "%6.4f"),
        T::DblPair(1018, 1019, "Point Roughness", &I::GetPointRoughness, &I::SetPointRoughness, I::kRoughnessRange,
                   "%6.4f"),
        fillRoughness,
        fillOutline,
    };
    return d;
  }();
  return spec;
}
