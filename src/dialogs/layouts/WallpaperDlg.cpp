// "Wallpaper Form": rows and columns of one kind of item. Transfers at paint;
// no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/WallpaperLay.h"

// Builds the description of this form at the first call and returns the same constant object each
// time, with the numeric rows and the item choice bound to the generator's accessors.
const DialogSpec& WallpaperDlg() {
  using L = CWallpaperLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CWallpaperDlg", "Wallpaper Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CWallpaperDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 88;
    d.maxChars = 12;
    // Kept in a variable so that its limit can be lowered to 10 characters, against the dialog's
    // 12, before the list below copies the row.
    ControlSpec width = T::DblPair(1009, 1008, "Item Width", &L::GetItemWidth, &L::SetItemWidth, L::kItemWidthRange,
                                   "%6.4f");
    width.maxChars = 10;
    // The order of the rows is the order in this list; the width row goes in as the copy prepared
    // above, so later changes to the variable have no effect here.
    d.controls = {
        T::IntPair(1004, 1005, "NumHItems", &L::GetNumHItems, &L::SetNumHItems, L::kNumHItemsRange),
        T::IntPair(1006, 1007, "NumVItems", &L::GetNumVItems, &L::SetNumVItems, L::kNumVItemsRange),
        T::DblPair(1000, 1001, "Item Length", &L::GetItemLength, &L::SetItemLength, L::kItemLengthRange, "%6.4f"),
        width,
        T::DblPair(1002, 1003, "Variability", &L::GetVariability, &L::SetVariability, L::kVariabilityRange, "%6.4f"),
        T::Combo(1486, "Item type", &L::GetItemType, &L::SetItemType, WpItemCombo(),
                 {"Line", "Dots", "Ellipse", "Diamond", "Rectangle", "Cross"}),
    };
    return d;
  }();
  return spec;
}
