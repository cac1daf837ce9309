// "Textual Form": three lines of text, each with its own height, width and
// vertical position. Transfers at paint (every keystroke in a text shows at
// once); no "Sample" button, so the image's seed stays; OK refuses three
// empty texts (blanks count as text).
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/TextualLay.h"

// Describes the form once, at the first call, as a table of rows that name the generator's getters
// and setters, and returns that same table from then on. The three texts have four rows each, in
// the same order, and share the ranges for height, width and position, so the lines differ only in
// their control numbers and accessors. A check on the generator itself decides whether OK is
// accepted.
const DialogSpec& TextualDlg() {
  using L = CTextualLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CTextualDlg", "Textual Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CTextualDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 12;
    constexpr int kTextChars = 20;
    constexpr int kPosChars = 8;
    // Changes the copy it was given and returns it, which lets a row get its own limit inside the
    // list below: the vertical positions take 8 characters, while the height and width rows leave
    // the dialog's 12 alone.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        T::Text(1498, "Text 1", &L::GetText1, &L::SetText1, kTextChars),
        T::DblPair(1000, 1001, "Text 1 Height", &L::GetText1Height, &L::SetText1Height, L::kHeightRange, "%6.4f"),
        T::DblPair(1006, 1007, "Text 1 Width", &L::GetText1Width, &L::SetText1Width, L::kWidthRange, "%6.4f"),
        limit(T::DblPair(1013, 1012, "Text 1 Vertical Position", &L::GetText1YPos, &L::SetText1YPos, L::kYPosRange,
                         "%6.4f"),
              kPosChars),
        T::Text(1499, "Text 2", &L::GetText2, &L::SetText2, kTextChars),
        T::DblPair(1002, 1003, "Text 2 Height", &L::GetText2Height, &L::SetText2Height, L::kHeightRange, "%6.4f"),
        T::DblPair(1008, 1009, "Text 2 Width", &L::GetText2Width, &L::SetText2Width, L::kWidthRange, "%6.4f"),
        limit(T::DblPair(1015, 1014, "Text 2 Vertical Position", &L::GetText2YPos, &L::SetText2YPos, L::kYPosRange,
                         "%6.4f"),
              kPosChars),
        T::Text(1500, "Text 3", &L::GetText3, &L::SetText3, kTextChars),
        T::DblPair(1004, 1005, "Text 3 Height", &L::GetText3Height, &L::SetText3Height, L::kHeightRange, "%6.4f"),
        T::DblPair(1010, 1011, "Text 3 Width", &L::GetText3Width, &L::SetText3Width, L::kWidthRange, "%6.4f"),
        limit(T::DblPair(1017, 1016, "Text 3 Vertical Position", &L::GetText3YPos, &L::SetText3YPos, L::kYPosRange,
                         "%6.4f"),
              kPosChars),
    };
    // An empty result means there is no objection; other text is the message. With "", "" and a
    // single blank, the third empty() is false, so the result is empty and OK goes through.
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.GetText1().empty() && lay.GetText2().empty() && lay.GetText3().empty()
                 ? std::string("Please type some text in at least one of the text boxes")
                 : std::string();
    });
    return d;
  }();
  return spec;
}
