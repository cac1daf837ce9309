// Slider-and-edit pairs: one numeric value shown twice, as a horizontal slider
// and as the edit box beside it, kept in step.
//
// The pairs here hold no widgets. A pair drives the slider through ISldrCtrl
// and asks its dialog, through ISldrPairDlg, to move the edit strings to the
// boxes (UpdateData(false)), to read the boxes into the strings
// (UpdateData(true)) and to repaint. The Qt binding of SldrPairWidgets.h
// implements both for a QSlider and a QLineEdit; tests use plain fakes.
//
// CIntSldrPair: the slider's range is the value range itself (within the
// 16-bit range -32000..32000), the edit text is "%d" unless a format is given.
// CDblSldrPair: the slider runs 0..10000 mapped onto [min, max], the edit text
// is "%6.2f" unless a format is given; typed text is read as a float.
//
// Every operation first runs the usability check: a pair with a missing
// binding, an empty range or a bad format shows a warning box and does
// nothing. Texts are formatted without the locale; a double pair reads the
// point and, once told it, the decimal separator of the user's locale.
#pragma once

#include <string>
#include <utility>

// The slider a pair drives. Positions outside the range are clamped into it
// by the slider, as a trackbar does.
class ISldrCtrl {
 public:
  virtual ~ISldrCtrl() = default;
  virtual void SetRange(int min, int max, bool redraw) = 0;
  virtual void SetPos(int pos, bool redraw) = 0;
  virtual int GetPos() const = 0;
  // A reversed slider shows its maximum on the left; the positions stay the same.
  virtual void SetReversed(bool reversed) { (void)reversed; }
};

// What a pair asks of the dialog that holds its edit string.
class ISldrPairDlg {
 public:
  virtual ~ISldrPairDlg() = default;
  // true: every edit box into its string; false: every string into its box.
  virtual void UpdateData(bool saveAndValidate) = 0;
  // The dialog is repainted (its preview shows the new value).
  virtual void Invalidate() = 0;
};

// The scale of a double pair's slider: positions 0..10000.
constexpr int kDblSldrScale = 10000;

class CIntSldrPair {
 public:
  CIntSldrPair();
  CIntSldrPair(const CIntSldrPair&) = delete;
  CIntSldrPair& operator=(const CIntSldrPair&) = delete;

  // Binds the pair to its own value, then sets it up. A null format keeps the
  // current one ("%d" at first).
  void InitWithValue(int value, int min, int max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg,
                     int noRepaint, const char* format = nullptr, bool reversed = false);
  // Binds the pair to an outside value (also copied into its own field), then sets it up.
  void InitWithPointer(int* value, int min, int max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg,
                       int noRepaint, const char* format = nullptr, bool reversed = false);

  // The bound value; none bound: a box and 0.
  int GetIntVal() const;
  // Sets the value from code: clamped, slider moved, text formatted, no repaint.
  void SetIntVal(int value);
  // The slider was moved: value and text from the slider.
  void OnScroll();
  // The edit text changed: value and slider from the text (the box is not
  // rewritten). Returns whether the pair was usable.
  bool OnBuddyChange();
  // The edit box lost focus (or Return was pressed): as OnBuddyChange, then
  // the box shows the stored value in the pair's format.
  bool OnBuddyKillFocus();

  // The pair's state, for the binding and for tests.
  bool IsUsable() const;
  int GetMin() const { return m_iMin; }
  int GetMax() const { return m_iMax; }
  const std::string& GetFormat() const { return m_csFormat; }
  bool IsReversed() const { return m_bReversed; }
  int GetNoRepaint() const { return m_bNoRepaint; }
  std::string FormatValue(int value) const;

 private:
  void SetUp(int min, int max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg, int noRepaint,
             const char* format, bool reversed);
  bool EditUpdate();
  int Clamp(int value) const;

  int* m_piVal = nullptr;
  int m_iOwnVal = 0;
  int m_iMin = 0;
  int m_iMax = 0;
  std::string* m_pcsBuddy = nullptr;
  ISldrPairDlg* m_pDlg = nullptr;
  ISldrCtrl* m_pSld = nullptr;
  bool m_bReversed = false;
  std::string m_csFormat = "%d";
  int m_bNoRepaint = 0;
};

class CDblSldrPair {
 public:
  CDblSldrPair();
  CDblSldrPair(const CDblSldrPair&) = delete;
  CDblSldrPair& operator=(const CDblSldrPair&) = delete;

  // Binds the pair to its own value, then sets it up. A value outside the
  // range is clamped during set-up. A null format keeps the current one
  // ("%6.2f" at first).
  void InitWithValue(double value, double min, double max, std::string* buddy, ISldrCtrl* slider,
                     ISldrPairDlg* dlg, int noRepaint, const char* format = nullptr, bool reversed = false);
  // Binds the pair to an outside value, then sets it up; a value outside the
  // range is clamped and the clamped value written back.
  void InitWithPointer(double* value, double min, double max, std::string* buddy, ISldrCtrl* slider,
                       ISldrPairDlg* dlg, int noRepaint, const char* format = nullptr, bool reversed = false);

  // The decimal separator of the user's locale (UTF-8), read as the point
  // is: "0,015" is 0.015 where the locale writes a decimal comma.
  void SetLocaleDecimalPoint(std::string separator) { m_csLocalePoint = std::move(separator); }

  double GetVal() const;
  void SetVal(double value);
  // Re-derives the value from the slider: a value typed finer than the slider
  // grid ((max - min) / 10000) becomes the grid value.
  void OnScroll();
  bool OnBuddyChange();
  bool OnBuddyKillFocus();

  bool IsUsable() const;
  double GetMin() const { return m_dMin; }
  double GetMax() const { return m_dMax; }
  const std::string& GetFormat() const { return m_csFormat; }
  bool IsReversed() const { return m_bReversed; }
  int GetNoRepaint() const { return m_bNoRepaint; }
  std::string FormatValue(double value) const;
  // The slider position of a value: (v - min) * 10000 / (max - min), truncated.
  int PositionOf(double value) const;

 private:
  void SetUp(double min, double max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg, int noRepaint,
             const char* format, bool reversed);
  bool EditUpdate();
  double Clamp(double value) const;

  double* m_pVal = nullptr;
  std::string* m_pcsBuddy = nullptr;
  ISldrPairDlg* m_pDlg = nullptr;
  ISldrCtrl* m_pSld = nullptr;
  bool m_bReversed = false;
  std::string m_csFormat = "%6.2f";
  std::string m_csLocalePoint = ".";
  double m_dOwnVal = 0.0;
  double m_dMin = 0.0;
  double m_dMax = 1.0;
  int m_bNoRepaint = 1;
};

// The text readers of the pairs, without the locale.
// As "%d" after every white-space character was removed: an optional sign
// and the leading digits; false when the text has no leading number. A
// number beyond the int range gives the nearer int limit.
bool ReadLeadingInt(const std::string& text, int& out);
// As "%f" into a float: leading white space skipped, trailing text ignored,
// the number rounded to single precision and then widened. False when the
// text has no leading number (a "nan" counts as none). Beyond the float range
// gives an infinity of that sign. A locale's decimal separator other than
// the point stands for the point where it comes before any point of the
// text, so "0,015" reads as 0.015 and "1.234,5" as 1.234.
bool ReadLeadingFloat(const std::string& text, double& out, const std::string& localePoint = ".");
// Whether a format is one printf conversion of the kind: '%', flags, width,
// precision, then 'd' (integer) or 'f' (double, "lf" allowed) and nothing else.
bool IsPairFormat(const std::string& format, char conversion);
