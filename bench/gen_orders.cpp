// Writes a realistic order file of N orders to standard output: a header,
// then one order per line, about 5% of them failing one or more business
// rules, about one line in ten thousand unreadable, every region and some
// unknown ones, stone codes and regions in mixed case. The same N and seed
// always give the same file; each seed, a whole number from 1 to
// 2^64 - 1, starts the generator at a state of its own. With REGION, every
// order names that region instead.
//
// Usage: gen_orders N [seed [REGION]]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// A small, fast generator with a fixed sequence for a given seed.
struct Random {
  std::uint64_t state;
};

std::uint64_t next(Random& r) {
  r.state ^= r.state << 13;
  r.state ^= r.state >> 7;
  r.state ^= r.state << 17;
  return r.state;
}

int below(Random& r, int n) { return static_cast<int>(next(r) % n); }

// The state a typed seed starts from: the seed itself, so that each seed
// starts at a place of its own in the sequence. False for anything but a
// whole number from 1 to 2^64 - 1: the state 0 never changes.
bool parseSeed(const char* text, std::uint64_t& state) {
  const char* end = text + std::strlen(text);
  auto [stop, error] = std::from_chars(text, end, state);
  return error == std::errc() && stop == end && state != 0;
}

void appendNumber(std::string& out, long long value, int minDigits = 1) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int pad = minDigits - static_cast<int>(end - digits); pad > 0; --pad) {
    out += '0';
  }
  out.append(digits, end);
}

// A dimension with up to two decimals, as a sales file writes it.
void appendDimension(std::string& out, int hundredths) {
  appendNumber(out, hundredths / 100);
  if (hundredths % 100 != 0) {
    out += '.';
    appendNumber(out, hundredths % 100, 2);
  }
}

const char* const REGIONS[] = {"North", "South", "East",  "West",
                               "Other", "north", "SOUTH", "east"};
const char STONES[] = {'M', 'G', 'Q', 'm', 'g', 'q'};

void appendOrder(std::string& out,
                 Random& r,
                 long long number,
                 const char* region) {
  int year = 2015 + below(r, 5);
  int month = 1 + below(r, 8);
  int day = 1 + below(r, 28);
  int length = 500 + below(r, 2001);             // 5.00 to 25.00
  int depth = 500 + below(r, length - 500 + 1);  // 5.00 to length
  int height = depth * 58 / 100 + 1 + below(r, depth * 22 / 100);
  int lengthEdges = below(r, 3);
  int depthEdges = below(r, 3);
  char stone = STONES[below(r, 6)];
  int deliveryMonth = month + 1 + below(r, 3);
  if (below(r, 20) == 0) {  // about 5% break a rule or two
    switch (below(r, 6)) {
      case 0:
        deliveryMonth = month + 6;
        break;
      case 1:
        stone = 'X';
        break;
      case 2:
        length = 2600 + below(r, 1000);
        break;
      case 3:
        height = depth;
        break;
      case 4:
        lengthEdges = 3;
        depthEdges = -1;
        break;
      default:
        deliveryMonth = month;
        break;  // same day: equal dates
    }
  }
  appendNumber(out, year);
  out += '/';
  appendNumber(out, month, 2);
  out += '/';
  appendNumber(out, day, 2);
  out += ' ';
  appendNumber(out, year);
  out += '/';
  appendNumber(out, deliveryMonth, 2);
  out += '/';
  appendNumber(out, deliveryMonth == month ? day : 1 + below(r, 28), 2);
  out += ' ';
  out += stone;
  out += ' ';
  appendDimension(out, length);
  out += ' ';
  appendDimension(out, depth);
  out += ' ';
  appendDimension(out, height);
  out += ' ';
  appendNumber(out, lengthEdges);
  out += ' ';
  appendNumber(out, depthEdges);
  out += " VS";
  appendNumber(out, number, 9);
  out += ' ';
  // About one order in a hundred names a region that is none of the five.
  const char* named = below(r, 100) == 0 ? "Central" : REGIONS[below(r, 8)];
  out += region != nullptr ? region : named;
  out += '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_orders N [seed [REGION]]\n");
    return 2;
  }
  long long count = std::atoll(argv[1]);
  Random random{88172645463325252ull};
  if (argc > 2 && !parseSeed(argv[2], random.state)) {
    std::fprintf(stderr, "gen_orders: the seed must be 1 to 2^64 - 1\n");
    return 2;
  }
  const char* region = argc > 3 ? argv[3] : nullptr;
  std::string out =
      "OrderDate DeliveryDate Stone Length Depth Height LengthEdges "
      "DepthEdges OrderNumber Region\n";
  for (long long i = 1; i <= count; ++i) {
    if (below(random, 10000) == 0)
      out += "2016/01/07 2016/02/12 G fourteen 9 6 1 1 VS0 East\n";
    appendOrder(out, random, i, region);
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
