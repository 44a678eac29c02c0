// The unavoidable work of a load, for comparison: reads a data file line by
// line, converts its numbers, appends them to eight columns (not reserved),
// and writes one line of the load listing's length per order. No rules, no
// formatting. With "details" it then also writes, per stored order, one line
// of the detail listing's length with its numbers formatted by to_chars.
//
// Usage: lower_bound FILE [details]

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string output;

void flushIfFull() {
  if (output.size() >= (1 << 16)) {
    std::fwrite(output.data(), 1, output.size(), stdout);
    output.clear();
  }
}

const char* skipSpace(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
  return p;
}

template <typename T>
const char* number(const char* p, const char* end, T& value) {
  p = skipSpace(p, end);
  return std::from_chars(p, end, value).ptr;
}

const char* token(const char* p, const char* end, std::string_view& value) {
  p = skipSpace(p, end);
  const char* first = p;
  while (p < end && *p != ' ' && *p != '\t' && *p != '\r') ++p;
  value = std::string_view(first, p - first);
  return p;
}

template <typename T>
void appendNumber(T value) {
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  output.append(text, end);
}

void appendReal(double value) {
  char text[400];
  char* end = std::to_chars(text, text + sizeof text, value,
                            std::chars_format::fixed, 2)
                  .ptr;
  output.append(text, end);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  bool details = argc > 2 && std::strcmp(argv[2], "details") == 0;
  std::ifstream file(argv[1]);
  std::vector<char> stones;
  std::vector<double> lengths, depths, heights;
  std::vector<int> lengthEdges, depthEdges;
  std::vector<std::string> orderNumbers, regions;
  const std::string listingLine(54, '#');

  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    const char* p = line.data();
    const char* end = p + line.size();
    int date[6];
    for (int& part : date) p = number(p, end, part) + 1;
    p = skipSpace(p, end);
    char stone = *p++;
    double l, d, h;
    int le, de;
    p = number(p, end, l);
    p = number(p, end, d);
    p = number(p, end, h);
    p = number(p, end, le);
    p = number(p, end, de);
    std::string_view orderNumber, region;
    p = token(p, end, orderNumber);
    token(p, end, region);
    stones.push_back(stone);
    lengths.push_back(l);
    depths.push_back(d);
    heights.push_back(h);
    lengthEdges.push_back(le);
    depthEdges.push_back(de);
    orderNumbers.emplace_back(orderNumber);
    regions.emplace_back(region);
    output += listingLine;
    output += '\n';
    flushIfFull();
  }
  if (details) {
    for (std::size_t i = 0; i < stones.size(); ++i) {
      // The detail line's length: two 12-wide texts, the code, five reals
      // and two edge counts, padded out to 80 characters.
      std::size_t start = output.size();
      output += orderNumbers[i];
      output += regions[i];
      output += stones[i];
      appendReal(lengths[i]);
      appendReal(depths[i]);
      appendReal(heights[i]);
      appendNumber(lengthEdges[i]);
      appendNumber(depthEdges[i]);
      appendReal(lengths[i] * heights[i]);
      appendReal(lengths[i] * depths[i]);
      std::size_t written = output.size() - start;
      if (written < 80) output.append(80 - written, ' ');
      output += '\n';
      flushIfFull();
    }
  }
  std::fwrite(output.data(), 1, output.size(), stdout);
  return 0;
}
