/*
 * Keeps a number, a slider position and an edit string in step, once for integers and once for
 * doubles. An init call chooses where the number lives, and SetUp stores the bindings, checks them
 * and pushes the number out to slider and text. From then on OnScroll carries the slider's
 * position to the number and the text, while EditUpdate reads the box, clamps what it finds and
 * moves the slider. Init has to come first, because the user-driven paths stop with a warning box
 * while a binding is missing.
 */
#include "dialogs/controls/SldrPair.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/Format.h"
#include "foundation/MessageBox.h"

namespace {

constexpr int kSixteenBitLimit = 32000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A slider position from a double, truncated toward zero; what is not a
// number or lies beyond the int range gives the nearer end.
int TruncToPos(double p) {
  // Tested first because a NaN fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(p)) return 0;
  if (p >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (p <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(p);
}

}  // namespace

// Skips no blanks itself, so " 5" is refused; EditUpdate removes them beforehand. The result is
// written only on success.
bool ReadLeadingInt(const std::string& text, int& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p >= end || !IsDigit(*p)) return false;
  long long value = 0;
  while (p < end && IsDigit(*p)) {
    // Growth stops once the value has passed INT_MAX + 1, so a long run of digits cannot overflow,
    // yet the value is already large enough for the limits below to catch. "99999999999" stops at
    // 9999999999 and ends as 2147483647.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*p - '0');
    ++p;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  out = static_cast<int>(value);
  return true;
}

bool ReadLeadingFloat(const std::string& text, double& out, const std::string& localePoint) {
  std::string pointed;
  const std::string* read = &text;
  if (!localePoint.empty() && localePoint != ".") {
    const std::size_t at = text.find(localePoint);
    // With no point in the text, find gives npos, the largest size, so the separator wins. In
    // "1.234,5" the comma at 5 comes after the point at 1 and nothing is swapped.
    if (at != std::string::npos && at < text.find('.')) {
      // Built from its two sides rather than replaced in place: the same
      // text, and GCC's optimiser sees no overlap to warn of.
      pointed.reserve(text.size());
      pointed.append(text, 0, at).append(1, '.').append(text, at + localePoint.size(), std::string::npos);
      read = &pointed;
    }
  }
  const char* p = read->data();
  const char* end = p + read->size();
  while (p < end && IsBlank(*p)) ++p;
  bool negative = false;
  // from_chars accepts a minus but no plus, so both signs are taken off here and the minus is put
  // back at the end.
  if (p < end && *p == '+') {
    ++p;
  } else if (p < end && *p == '-') {
    negative = true;
    ++p;
  }
  if (p < end && (*p == '+' || *p == '-')) return false;  // from_chars would take a second '-'
  float f = 0.0f;
  auto [ptr, ec] = std::from_chars(p, end, f, std::chars_format::general);
  if (ptr == p) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a float: an infinity or zero, as the C reader gives.
    double d = 0.0;
    std::from_chars(p, end, d, std::chars_format::general);
    f = std::fabs(d) >= 1.0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (ec != std::errc()) {
    return false;
  }
  // from_chars reads "nan" and "inf" as numbers. An infinity is let through, and Clamp later turns
  // it into a bound.
  if (std::isnan(f)) return false;
  out = negative ? -static_cast<double>(f) : static_cast<double>(f);
  return true;
}

// Guards the printf calls in FormatValue, which pass exactly one argument: a second conversion, a
// "*" width or "%s" would read something that was not passed. "%6.2f" is walked as percent, width
// 6, point, precision 2 and ends on the f; "%.2f mm" fails because text follows.
bool IsPairFormat(const std::string& format, char conversion) {
  size_t i = 0;
  const size_t n = format.size();
  if (i >= n || format[i] != '%') return false;
  ++i;
  while (i < n && (format[i] == '-' || format[i] == '+' || format[i] == ' ' || format[i] == '#' || format[i] == '0'))
    ++i;
  size_t digits = 0;
  while (i < n && IsDigit(format[i]) && digits < 3) {
    ++i;
    ++digits;
  }
  if (i < n && format[i] == '.') {
    ++i;
    digits = 0;
    while (i < n && IsDigit(format[i]) && digits < 2) {
      ++i;
      ++digits;
    }
  }
  // The l changes nothing for f, whereas "%ld" would expect a long where FormatValue passes an
  // int.
  if (conversion == 'f' && i < n && format[i] == 'l') ++i;
  return i + 1 == n && format[i] == conversion;
}

// ---------------------------------------------------------------------------
// Integer pair

CIntSldrPair::CIntSldrPair() = default;

void CIntSldrPair::InitWithValue(int value, int min, int max, std::string* buddy, ISldrCtrl* slider,
                                 ISldrPairDlg* dlg, int noRepaint, const char* format, bool reversed) {
  m_iOwnVal = value;
  m_piVal = &m_iOwnVal;
  SetUp(min, max, buddy, slider, dlg, noRepaint, format, reversed);
}

// The pointer is kept and written through on later changes, so the integer must live as long as
// the pair is used. A null one is still passed on, and IsUsable reports it.
void CIntSldrPair::InitWithPointer(int* value, int min, int max, std::string* buddy, ISldrCtrl* slider,
                                   ISldrPairDlg* dlg, int noRepaint, const char* format, bool reversed) {
  m_piVal = value;
  if (value != nullptr) m_iOwnVal = *value;
  SetUp(min, max, buddy, slider, dlg, noRepaint, format, reversed);
}

void CIntSldrPair::SetUp(int min, int max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg, int noRepaint,
                         const char* format, bool reversed) {
  m_bNoRepaint = noRepaint;
  m_iMin = min;
  m_iMax = max;
  m_pcsBuddy = buddy;
  m_pSld = slider;
  m_pDlg = dlg;
  m_bReversed = reversed;
  if (format != nullptr) m_csFormat = format;
  // The fields are already stored by now, so a failed set-up leaves its bad bindings in place and
  // later user actions warn again.
  if (!IsUsable()) return;
  m_pSld->SetReversed(m_bReversed);
  // The range goes in before the position, which would otherwise be clamped into the slider's
  // previous range.
  m_pSld->SetRange(m_iMin, m_iMax, true);
  // The slider keeps its own position inside its range; the value and the
  // text keep the value given until the user changes it.
  m_pSld->SetPos(*m_piVal, true);
  *m_pcsBuddy = FormatValue(*m_piVal);
  m_pDlg->UpdateData(false);
}

bool CIntSldrPair::IsUsable() const {
  if (m_piVal == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "USP m_piVal (%p) error.\nm_iMin=%d, m_iMax=%d", static_cast<void*>(m_piVal),
              m_iMin, m_iMax);
    return false;
  }
  if (m_pDlg == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "USP : m_pDlg==NULL");
    return false;
  }
  if (m_pSld == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "USP : m_pSld==NULL");
    return false;
  }
  if (m_pcsBuddy == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "USP : m_pcsBuddy==NULL");
    return false;
  }
  if (!(m_iMin < m_iMax)) {
    WalertBox(MB_ICONEXCLAMATION, "USP : min max errors : \n%d <= %d ", m_iMax, m_iMin);
    return false;
  }
  if (m_iMin < -kSixteenBitLimit || m_iMax > kSixteenBitLimit) {
    WalertBox(MB_ICONEXCLAMATION, "USP : min(%d) max(%d) out of 16 bit slider range : \n", m_iMin, m_iMax);
    return false;
  }
  if (m_csFormat.empty() || m_csFormat.front() != '%' || !IsPairFormat(m_csFormat, 'd')) {
    WalertBox(MB_ICONEXCLAMATION, "Cisp::USP : Format error: <%s>", m_csFormat.c_str());
    return false;
  }
  return true;
}

// The fallback is needed because SetUp stores a format before checking it and SetIntVal formats
// without calling IsUsable.
std::string CIntSldrPair::FormatValue(int value) const {
  if (!IsPairFormat(m_csFormat, 'd')) return StrPrintf("%d", value);
  return StrPrintf(m_csFormat.c_str(), value);
}

int CIntSldrPair::Clamp(int value) const {
  if (value < m_iMin) return m_iMin;
  if (value > m_iMax) return m_iMax;
  return value;
}

int CIntSldrPair::GetIntVal() const {
  if (m_piVal == nullptr) {
    WalertBox(MB_ICONSTOP, "GetIntVal on empty Int Slider Pair");
    return 0;
  }
  return *m_piVal;
}

// Each binding is tested by itself, so a partly bound pair updates what it has and shows no box.
// Before any set-up both bounds are 0 and every value becomes 0.
void CIntSldrPair::SetIntVal(int value) {
  value = Clamp(value);
  if (m_piVal != nullptr) *m_piVal = value;
  if (m_pSld != nullptr) m_pSld->SetPos(value, true);
  if (m_pcsBuddy != nullptr) *m_pcsBuddy = FormatValue(value);
  if (m_pDlg != nullptr) m_pDlg->UpdateData(false);
}

void CIntSldrPair::OnScroll() {
  if (!IsUsable()) return;
  // Taken without a clamp, since the slider holds itself in range. A start value of 50 in a range
  // of 1 to 30 stays 50 until this call, which makes it the slider's 30.
  const int value = m_pSld->GetPos();
  *m_piVal = value;
  *m_pcsBuddy = FormatValue(value);
  m_pDlg->UpdateData(false);
  if (m_bNoRepaint == 0) m_pDlg->Invalidate();
}

bool CIntSldrPair::EditUpdate() {
  if (!IsUsable()) return false;
  m_pDlg->UpdateData(true);
  std::string& text = *m_pcsBuddy;
  std::string squeezed;
  squeezed.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) squeezed.push_back(c);
  // Only the string loses its blanks, the box is not rewritten under the cursor; "1 2" counts as
  // 12.
  text = squeezed;
  // A text with no leading number, an empty one included, means the minimum. With 1 to 30, "abc"
  // gives 1 and "45" gives 30.
  int value = m_iMin;
  if (!text.empty()) {
    int read = 0;
    if (ReadLeadingInt(text, read)) value = read;
  }
  value = Clamp(value);
  m_pSld->SetPos(value, true);
  *m_piVal = value;
  if (m_bNoRepaint == 0) m_pDlg->Invalidate();
  return true;
}

bool CIntSldrPair::OnBuddyChange() { return EditUpdate(); }

bool CIntSldrPair::OnBuddyKillFocus() {
  if (!EditUpdate()) return false;
  *m_pcsBuddy = FormatValue(*m_piVal);
  m_pDlg->UpdateData(false);
  return true;
}

// ---------------------------------------------------------------------------
// Double pair

CDblSldrPair::CDblSldrPair() = default;

void CDblSldrPair::InitWithValue(double value, double min, double max, std::string* buddy, ISldrCtrl* slider,
                                 ISldrPairDlg* dlg, int noRepaint, const char* format, bool reversed) {
  m_dOwnVal = value;
  m_pVal = &m_dOwnVal;
  SetUp(min, max, buddy, slider, dlg, noRepaint, format, reversed);
}

void CDblSldrPair::InitWithPointer(double* value, double min, double max, std::string* buddy, ISldrCtrl* slider,
                                   ISldrPairDlg* dlg, int noRepaint, const char* format, bool reversed) {
  m_pVal = value;
  SetUp(min, max, buddy, slider, dlg, noRepaint, format, reversed);
}

void CDblSldrPair::SetUp(double min, double max, std::string* buddy, ISldrCtrl* slider, ISldrPairDlg* dlg,
                         int noRepaint, const char* format, bool reversed) {
  m_dMin = min;
  m_dMax = max;
  m_pcsBuddy = buddy;
  m_pSld = slider;
  m_pDlg = dlg;
  if (format != nullptr) m_csFormat = format;
  m_bReversed = reversed;
  if (!IsUsable() || m_pVal == nullptr) return;
  m_pSld->SetReversed(m_bReversed);
  m_pSld->SetRange(0, kDblSldrScale, false);
  // Clamps and writes back through the pointer, so an outside variable can change during set-up;
  // the integer pair leaves it as given.
  SetVal(*m_pVal);
  // Only a pair that was set up repaints its dialog.
  m_bNoRepaint = noRepaint;
}

bool CDblSldrPair::IsUsable() const {
  if (m_pVal == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp1 : pVal==NULL");
    return false;
  }
  if (m_pDlg == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp2 : pDlg==NULL");
    return false;
  }
  if (m_pSld == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp3 : pSld==NULL");
    return false;
  }
  if (m_pcsBuddy == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp4 : pcsBuddy==NULL");
    return false;
  }
  // Bounds that are not finite numbers fail here too: no position can be
  // computed between them.
  if (!(m_dMin < m_dMax) || !std::isfinite(m_dMin) || !std::isfinite(m_dMax)) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp5 : %6.3f <= %6.3f ", m_dMax, m_dMin);
    return false;
  }
  if (m_csFormat.empty() || m_csFormat.front() != '%') {
    WalertBox(MB_ICONEXCLAMATION, "Dsp6 : Format=<%s>", m_csFormat.c_str());
    return false;
  }
  if (!IsPairFormat(m_csFormat, 'f')) {
    WalertBox(MB_ICONEXCLAMATION, "Dsp:Format=<%s>", m_csFormat.c_str());
    return false;
  }
  return true;
}

std::string CDblSldrPair::FormatValue(double value) const {
  if (!IsPairFormat(m_csFormat, 'f')) return StrPrintf("%6.2f", value);
  return StrPrintf(m_csFormat.c_str(), value);
}

double CDblSldrPair::Clamp(double value) const {
  // What is not a number counts as below the range.
  if (!(value >= m_dMin)) return m_dMin;
  if (value > m_dMax) return m_dMax;
  return value;
}

// SetVal and EditUpdate clamp first, which keeps the result within 0 to 10000. In a range of 0 to
// 3 the value 1 gives 3333.33 and so 3333. Equal bounds, possible through SetVal after a failed
// set-up, divide 0 by 0, and TruncToPos makes that 0.
int CDblSldrPair::PositionOf(double value) const {
  return TruncToPos((value - m_dMin) * kDblSldrScale / (m_dMax - m_dMin));
}

double CDblSldrPair::GetVal() const {
  if (m_pVal == nullptr) {
    WalertBox(MB_ICONSTOP, "GetVal on empty double slider pair");
    return 0.0;
  }
  return *m_pVal;
}

void CDblSldrPair::SetVal(double value) {
  value = Clamp(value);
  if (m_pVal != nullptr) *m_pVal = value;
  if (m_pSld != nullptr) m_pSld->SetPos(PositionOf(value), true);
  if (m_pcsBuddy != nullptr) *m_pcsBuddy = FormatValue(value);
  if (m_pDlg != nullptr) m_pDlg->UpdateData(false);
}

void CDblSldrPair::OnScroll() {
  if (m_pSld == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "CDblSldrPair::OnScroll(), m_pSld is a bad pointer:=%d", 0);
    return;
  }
  // A pair whose set-up failed has nothing to write to.
  if (m_pVal == nullptr || m_pcsBuddy == nullptr || m_pDlg == nullptr) {
    // Called for its warning box only; one of the pointers just tested makes it fail.
    IsUsable();
    return;
  }
  const int p = m_pSld->GetPos();
  // The position is multiplied as a double before the division, so no fraction is lost to integer
  // arithmetic. Position 3333 in 0 to 3 gives 0.9999, not the 1 that led to it.
  const double value = m_dMin + (m_dMax - m_dMin) * p / kDblSldrScale;
  *m_pVal = value;
  *m_pcsBuddy = FormatValue(value);
  m_pDlg->UpdateData(false);
  if (m_bNoRepaint == 0) m_pDlg->Invalidate();
}

bool CDblSldrPair::EditUpdate() {
  if (!IsUsable()) return false;
  m_pDlg->UpdateData(true);
  double value = m_dMin;
  double read = 0.0;
  // Blanks inside the text are not removed as they are for integers: "1 2" reads as 1. The value
  // comes from the text and not from the slider grid, so finer digits survive.
  if (ReadLeadingFloat(*m_pcsBuddy, read, m_csLocalePoint)) value = read;
  value = Clamp(value);
  m_pSld->SetPos(PositionOf(value), true);
  *m_pVal = value;
  if (m_bNoRepaint == 0) m_pDlg->Invalidate();
  return true;
}

bool CDblSldrPair::OnBuddyChange() { return EditUpdate(); }

// Only the text is rounded here: 1.234 in "%6.2f" shows as 1.23 while the value keeps its digits.
// The next commit reads the box again and stores 1.23.
bool CDblSldrPair::OnBuddyKillFocus() {
  if (!EditUpdate()) return false;
  *m_pcsBuddy = FormatValue(*m_pVal);
  m_pDlg->UpdateData(false);
  return true;
}
