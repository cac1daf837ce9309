// "Tipsy Geometry Interpretation": side counts, size, regularity, filling
// density, line width, two check boxes, an outline/fill list and the angle.
// Values reach the generator in OK; no help. Controls that do not matter for
// the current choices are disabled; OK refuses a minimum side count above
// the maximum.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/interps/InterpCombos.h"
#include "foundation/Format.h"
#include "generators/interps/KlayBlotchInt.h"

// Builds the description of one dialog on the first call and hands out the same constant object on
// later calls. Its entries tie control numbers to a getter and setter of the generator class, so
// the table itself holds no settings. Two functions go with it: onChange reads the controls of the
// running dialog and switches others on or off, and okCheck compares two values and answers with a
// refusal text or an empty string.
const DialogSpec& KlayDlg() {
  using I = CAsKlayBlotchInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CKlayDlg", "Tipsy Geometry Interpretation");
    // The text is formatted once, when the table is built, with a constant null pointer; %p takes
    // a void pointer, hence the cast.
    d.nullMessage = StrPrintf("Bad Pointer in Klay Dialog:%p", static_cast<const void*>(nullptr));
    d.pairNoRepaint = 1;
    ControlSpec size = T::DblPair(1255, 1254, "Shape Size", &I::GetBlotchSize, &I::SetBlotchSize, I::kBlotchSizeRange,
                                  "%5.3f");
    // Limits like this one must be set before the control list below is filled, because the list
    // takes copies and a later change to the local would not reach it.
    size.maxChars = 22;
    ControlSpec regularity = T::DblPair(1257, 1256, "Regularity", &I::GetRegularity, &I::SetRegularity,
                                        I::kRegularityRange, "%6.2f");
    regularity.maxChars = 22;
    ControlSpec lineWidth = T::DblPair(1041, 1042, "Line Width", &I::GetLineThickness, &I::SetLineThickness,
                                       I::kLineThicknessRange, "%5.3f");
    lineWidth.maxChars = 10;
    // The whole numbers: an edit whose focus loss clamps to its slider's
    // range.
    ControlSpec angleType = T::Radio("Angle", {1090, 1091, 1092}, {"&Fixed", "&Random", "F&ollow Form"},
                                     {AO_FIXED, AO_RANDOM, AO_FOLLOWS_FORM}, &I::GetAngOrient, &I::SetAngOrient);
    // Counted from 0, position 1 in the lists above is "Random", which stands in for an
    // orientation that none of the three buttons has. Reordering the buttons means changing this
    // number too.
    angleType.unlistedIndex = 1;
    angleType.unlistedLog = "Bad AngType KlayDlg:";
    angleType.keepUnlisted = true;
    d.controls = {
        T::PlainInt(1251, 1250, "Min Sides", &I::GetIntMinSides, &I::SetIntMinSides, I::kSidesRange,
                    IntEdit::Unsigned, 3, 2333),
        T::PlainInt(1253, 1252, "Max Sides", &I::GetIntMaxSides, &I::SetIntMaxSides, I::kSidesRange,
                    IntEdit::Unsigned, 3, 1000),
        size,
        regularity,
        T::PlainInt(1259, 1258, "Filling Density", &I::GetNumBlotchesPerShape, &I::SetNumBlotchesPerShape,
                    I::kNumBlotchesPerShapeRange, IntEdit::Unsigned, 0, 1000),
        lineWidth,
        T::Check(1264, "Outlined", &I::GetOutlined, &I::SetOutlined),
        T::Check(1265, "Radial Lines", &I::GetRadial, &I::SetRadial),
        T::Combo(1235, "Polygons and Ellipses are:", &I::GetOutFill, &I::SetOutFill,
                 OutFillCombo(OF_OUTLINED, OF_RANDOM), {"Outlined", "Filled", "Outlined and Filled", "Random"}),
        angleType,
        T::PlainInt(1261, 1260, "Angle", &I::GetIntDegsFixedAngle, &I::SetIntDegsFixedAngle, I::kIntDegsFixedAngleRange,
                    IntEdit::Signed, -1000, 1000),
    };
    // Works only through the dialog it is given and captures nothing, since one table serves every
    // opening of the dialog.
    d.onChange = [](SettingsDialog& dlg) {
      // One line width serves both the outlines and the radial lines, so either check box is
      // enough to keep its two controls enabled.
      const bool lined = dlg.ControlValue(1264) != 0 || dlg.ControlValue(1265) != 0;
      dlg.EnableControl(1041, lined);
      dlg.EnableControl(1042, lined);
      // The radio group is read through the number of its first button and gives the orientation
      // value, not a button position.
      const bool fixed = dlg.ControlValue(1090) == AO_FIXED;
      dlg.EnableControl(1260, fixed);
      dlg.EnableControl(1261, fixed);
      const int outFill = dlg.ControlValue(1235);
      // "Random" counts as filled because it may pick a filled form; of the four listed choices
      // only "Outlined" disables the density.
      const bool filled = outFill == OF_FILLED || outFill == OF_OUTLINED_AND_FILLED || outFill == OF_RANDOM;
      dlg.EnableControl(1258, filled);
      dlg.EnableControl(1259, filled);
    };
    d.okCheck = T::OkCheck([](const I& in) -> std::string {
      // Equal counts pass: 5 and 5 is accepted, while a minimum of 8 with a maximum of 5 gives the
      // message.
      if (in.GetIntMinSides() > in.GetIntMaxSides()) {
        return "The minimum number of sides should be less than\nor equal to the maximum number of sides";
      }
      return "";
    });
    return d;
  }();
  return spec;
}
