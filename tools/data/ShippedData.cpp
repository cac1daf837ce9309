/*
 * Turns outlines into DXF text and RGB pixels into PNG bytes, and joins the separate lists of
 * shipped files into one. For a picture, the rows are filtered into one string, which the deflater
 * compresses and the zlib header and checksum enclose. That stream then becomes the data of one
 * chunk between the header and end chunks. The deflater keeps its output and its half-filled byte
 * as members, so every code must be written in stream order.
 */
#include "ShippedData.h"

#include <cstdint>

#include "vector/DxfEntity.h"
#include "vector/DxfFile.h"

namespace shipped {

void AddPolyline(CDxfFile& file, const Outline& pts, bool closed) {
  CDxfPline pl;
  for (const Pt& p : pts) pl.AddVertex(CVec(p.x, p.y, 0), 0.0, 0.0, 0.0);
  pl.SetClosed(closed);
  file.AddEntity(pl);
}

void AddLine(CDxfFile& file, double x0, double y0, double x1, double y1) {
  CDxfLine line(CVec(x0, y0, 0), CVec(x1, y1, 0), kDxfColourByLayer);
  file.AddEntity(line);
}

void AddCircle(CDxfFile& file, double x, double y, double r) {
  CDxfCircle c(CVec(x, y, 0), r, nullptr);
  file.AddEntity(c);
}

std::string OutlineDxf(const Outline& outline) {
  CDxfFile file;
  AddPolyline(file, outline, true);
  return file.WriteToString();
}

std::vector<File> ShapeFiles() {
  std::vector<File> files;
  for (const ShapeDesign& d : ShapeDesigns()) files.push_back({"Shapes/" + d.category + "/" + d.name, OutlineDxf(d.outline)});
  return files;
}

std::vector<File> AllFiles() {
  std::vector<File> all;
  // The order of this list is the order of the result. Each returned list is a temporary that
  // lives until its inner loop ends, so its strings can be moved out instead of copied.
  for (auto* make : {&ShapeFiles, &UserFormFiles, &LetterFiles, &SchemePictureFiles, &HelpFiles})
    for (File& f : make()) all.push_back(std::move(f));
  return all;
}

// ---- PNG ----

namespace {

// Table-driven CRC-32, low bit first, with the table built on the first call. Starting at from
// lets a chunk be summed in place at the end of a longer string.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  static std::uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// High byte first, as PNG and zlib require: 0x12345678 is written as 12 34 56 78.
void Put32(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>((v >> 16) & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  const std::size_t start = out.size();
  out += type;
  out += data;
  Put32(out, Crc32(out, start));
}

// Deflate with the fixed codes and greedy matches found through a hash of
// three bytes: small, simple and always the same output.
class Deflater {
 public:
  std::string Compress(const std::string& in) {
    m_Out.clear();
    m_Bits = 0;
    m_Count = 0;
    PutBits(1, 1);  // the last block
    PutBits(1, 2);  // fixed codes
    // head holds the newest position for each hash and prev links it to the one before; -1 ends a
    // chain.
    std::vector<int> head(1 << 15, -1);
    std::vector<int> prev(in.size(), -1);
    auto hash = [&](std::size_t i) {
      return ((static_cast<unsigned char>(in[i]) << 10) ^ (static_cast<unsigned char>(in[i + 1]) << 5) ^
              static_cast<unsigned char>(in[i + 2])) &
             0x7FFF;
    };
    std::size_t i = 0;
    auto insert = [&](std::size_t at) {
      if (at + 2 >= in.size()) return;
      const int h = hash(at);
      prev[at] = head[h];
      head[h] = static_cast<int>(at);
    };
    while (i < in.size()) {
      int bestLen = 0;
      int bestDist = 0;
      if (i + 2 < in.size()) {
        int cand = head[hash(i)];
        int chain = 0;
        // Candidates run from newest to oldest, so distances only grow and the first one beyond
        // the window ends the search. On equal lengths the nearer match stays. The limit of 64
        // bounds the work on repetitive input.
        while (cand >= 0 && chain < 64) {
          const int dist = static_cast<int>(i) - cand;
          if (dist > 32768) break;
          // A match may run on past i into the bytes it produces itself: "aaaa" becomes one
          // literal, then length 3 at distance 1.
          int len = 0;
          while (len < 258 && i + len < in.size() && in[cand + len] == in[i + len]) ++len;
          if (len > bestLen) {
            bestLen = len;
            bestDist = dist;
          }
          cand = prev[cand];
          ++chain;
        }
      }
      if (bestLen >= 3) {
        Length(bestLen);
        Distance(bestDist);
        // Positions inside the match are entered too, so that later matches can start there.
        for (int k = 0; k < bestLen; ++k) insert(i + k);
        i += bestLen;
      } else {
        Literal(static_cast<unsigned char>(in[i]));
        insert(i);
        ++i;
      }
    }
    // The end-of-block symbol; after it the last partial byte goes out, its unused high bits zero.
    Literal(256);
    if (m_Count > 0) m_Out += static_cast<char>(m_Bits);
    return m_Out;
  }

 private:
  // Fills each byte from its lowest bit upwards, the order deflate uses for header fields and
  // extra bits.
  void PutBits(std::uint32_t value, int count) {
    for (int k = 0; k < count; ++k) {
      m_Bits |= ((value >> k) & 1) << m_Count;
      if (++m_Count == 8) {
        m_Out += static_cast<char>(m_Bits);
        m_Bits = 0;
        m_Count = 0;
      }
    }
  }
  // Huffman codes go most significant bit first.
  void PutCode(std::uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) PutBits((code >> k) & 1, 1);
  }
  void Literal(int v) {
    if (v < 144)
      PutCode(0x30 + v, 8);
    else if (v < 256)
      PutCode(0x190 + v - 144, 9);
    else if (v < 280)
      PutCode(v - 256, 7);
    else
      PutCode(0xC0 + v - 280, 8);
  }
  void Length(int len) {
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Finds the largest base not above len, which must be at least 3. Length 20 gives base 19 at k
    // = 12, so symbol 269 and the value 1 in two extra bits.
    int k = 28;
    while (base[k] > len) --k;
    Literal(257 + k);
    PutBits(static_cast<std::uint32_t>(len - base[k]), extra[k]);
  }
  void Distance(int dist) {
    static const int base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // Distance 100 gives base 97 at k = 13, then the value 3 in five extra bits.
    int k = 29;
    while (base[k] > dist) --k;
    PutCode(static_cast<std::uint32_t>(k), 5);
    PutBits(static_cast<std::uint32_t>(dist - base[k]), extra[k]);
  }

  std::string m_Out;
  std::uint32_t m_Bits = 0;
  // Bits already used in m_Bits, 0 to 7 between calls.
  int m_Count = 0;
};

}  // namespace

std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgb) {
  // Each row filtered by its difference from the pixel to the left.
  std::string raw;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    // Every row starts with its filter type; 1 is PNG's Sub filter.
    raw += static_cast<char>(1);
    const unsigned char* row = rgb.data() + rowBytes * y;
    // The first pixel has no left neighbour and is taken against 0. Differences wrap modulo 256:
    // 10 after 250 is stored as 16.
    for (std::size_t i = 0; i < rowBytes; ++i) raw += static_cast<char>(row[i] - (i >= 3 ? row[i - 3] : 0));
  }
  std::string z;
  // The two-byte zlib header; read as one big-endian number it must be a multiple of 31, so
  // neither byte can change alone.
  z += static_cast<char>(0x78);
  z += static_cast<char>(0x01);
  z += Deflater().Compress(raw);
  // Adler-32 is taken over the filtered rows before compression, not over the compressed bytes.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(8);  // bits per sample
  header += static_cast<char>(2);  // RGB
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace shipped
