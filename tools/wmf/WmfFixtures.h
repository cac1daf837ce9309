// Metafile test drawings made word by word: a header (placeable or plain),
// records, and the damaged files the reader must refuse or read safely.
// Deterministic: the same bytes on every run and machine.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wmffix {

struct WmfHeader {
  bool placeable = false;
  int handle = 0;
  int type = 1;
  int headerSize = 9;
  int params = 0;
  long long fileSize = -1;  // -1: the true size in words
};

class Wmf {
 public:
  // One record: size in words (3 + parameters), function, parameters.
  Wmf& Rec(std::uint16_t function, const std::vector<int>& params) {
    const std::uint32_t words = 3 + static_cast<std::uint32_t>(params.size());
    W(words & 0xFFFF).W(words >> 16).W(function);
    for (int p : params) W(static_cast<std::uint16_t>(p));
    return *this;
  }
  // A record whose size field says `words`, whatever follows.
  Wmf& RawRec(std::uint32_t words, std::uint16_t function, const std::vector<int>& params) {
    W(words & 0xFFFF).W(words >> 16).W(function);
    for (int p : params) W(static_cast<std::uint16_t>(p));
    return *this;
  }
  Wmf& W(std::uint32_t v) {
    m_Words.push_back(static_cast<std::uint16_t>(v));
    return *this;
  }
  Wmf& End() { return Rec(0, {}); }

  using Header = WmfHeader;
  std::string Bytes(const Header& h = Header()) const {
    std::string out;
    auto w16 = [&](std::uint32_t v) {
      out += static_cast<char>(v & 0xFF);
      out += static_cast<char>((v >> 8) & 0xFF);
    };
    if (h.placeable) {
      w16(0xCDD7);
      w16(0x9AC6);
      w16(static_cast<std::uint32_t>(h.handle));
      for (int i = 0; i < 4; ++i) w16(static_cast<std::uint32_t>(i * 100));
      w16(1440);
      w16(0);
      w16(0);
      w16(0);  // checksum, not read
    }
    const std::uint64_t size = h.fileSize >= 0 ? static_cast<std::uint64_t>(h.fileSize) : 9 + m_Words.size();
    w16(static_cast<std::uint32_t>(h.type));
    w16(static_cast<std::uint32_t>(h.headerSize));
    w16(0x0300);
    w16(static_cast<std::uint32_t>(size & 0xFFFF));
    w16(static_cast<std::uint32_t>((size >> 16) & 0xFFFF));
    w16(0);
    w16(static_cast<std::uint32_t>(MaxRecord() & 0xFFFF));
    w16(static_cast<std::uint32_t>(MaxRecord() >> 16));
    w16(static_cast<std::uint32_t>(h.params));
    for (std::uint16_t v : m_Words) w16(v);
    return out;
  }

 private:
  std::uint32_t MaxRecord() const { return 16; }
  std::vector<std::uint16_t> m_Words;
};

constexpr std::uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kMoveTo = 0x0214, kLineTo = 0x0213,
                        kPolygon = 0x0324, kPolyline = 0x0325, kEllipse = 0x0418, kPolyPolygon = 0x0538;

// A small drawing using every understood record: the seed corpus's base.
inline Wmf Sampler() {
  Wmf w;
  w.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {100, 100});
  w.Rec(kMoveTo, {0, 0}).Rec(kLineTo, {0, 10}).Rec(kLineTo, {10, 10});
  w.Rec(kPolygon, {3, 0, 0, 20, 0, 10, 20});
  w.Rec(kPolyline, {3, 0, 0, 5, 0, 5, 5});
  w.Rec(kEllipse, {40, 60, 20, 30});
  w.Rec(kPolyPolygon, {1, 5, 0, 0, 8, 0, 8, 8, 0, 8, 0, 0});
  w.Rec(0x0102, {1});  // SetBkMode: passed over
  return w.End();
}

}  // namespace wmffix
