/*
 * Checks the order listing and the order lookup by comparing their printed text with literals
 * written out in full. Every test starts from the same three orders, added before it runs, and
 * goes through the overloads that take streams, so typed input and output stay in memory.
 */
#include "reports/details.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mainloop/testdata/dialogue.h"
#include "store/store_test_fixture.h"

namespace {

class DetailsTest : public StoreTest {
 protected:
  void SetUp() override {
    addOrder('M', 10, 8, 6, 1, 2, "AB12", "North");  // the worked example
    // Differs from the first order's number only in case, so a lookup that ignored case would be
    // caught.
    addOrder('G', 10, 8, 5, 0, 0, "ab12", "Central");
    // Repeats the first order's number, so a lookup must stop at the earlier one; the lower-case
    // code must still be priced, and printed as it is.
    addOrder('q', 5, 5, 4, 0, 0, "AB12", "South");
  }

  std::string details() {
    std::ostringstream out;
    allDetails(out, store);
    return out.str();
  }

  // Looks up the order number typed as `typed`; leaves in `rest` what the
  // lookup left unread.
  std::string lookUp(const std::string& typed, std::string* rest = nullptr) {
    std::istringstream in(typed);
    std::ostringstream out;
    orderDetails(in, out, store);
    if (rest != nullptr) {
      // Reads the stream's buffer directly, so line breaks and spaces in the remainder are kept.
      rest->assign(std::istreambuf_iterator<char>(in), {});
    }
    return out.str();
  }
};

TEST_F(DetailsTest, AllDetailsListsEveryOrderPriced) {
  EXPECT_EQ(details(), DETAIL_HEADER +
                           "        AB12       North   M   10.00    8.00    "
                           "6.00  1  2     76.00     7196.98\n"
                           "        ab12     Central   G   10.00    8.00    "
                           "5.00  0  0     63.00     4976.37\n"
                           "        AB12       South   q    5.00    5.00    "
                           "4.00  0  0     26.00     1481.74\n");
}

TEST_F(DetailsTest, LongTextsPushTheLineRight) {
  // The number has 13 characters for a 12-wide cell and the region exactly 12, so neither gets
  // padding, the two touch, and the rest of the line moves right by one.
  addOrder('Q', 10, 8, 6, 0, 0, "ORDER-0000001", "Northwestern");
  std::string printed = details();
  EXPECT_NE(printed.find("\nORDER-0000001Northwestern   Q   10.00    8.00    "
                         "6.00  0  0     76.00     4331.24\n"),
            std::string::npos)
      << printed;
}

TEST_F(DetailsTest, LookupShowsOnlyTheFirstExactMatch) {
  std::string prompt = "Please enter order number to find: \n";
  EXPECT_EQ(lookUp("AB12\n"),
            prompt + DETAIL_HEADER +
                "        AB12       North   M   10.00    8.00    6.00  1  2    "
                " 76.00     7196.98\n\n");
  // Leading blanks and even an empty line are skipped before the number is read.
  EXPECT_EQ(lookUp("  \n ab12\n"),
            prompt + DETAIL_HEADER +
                "        ab12     Central   G   10.00    8.00    5.00  0  0    "
                " 63.00     4976.37\n\n");
}

TEST_F(DetailsTest, LookupNotFoundStillPrintsHeader) {
  EXPECT_EQ(lookUp("Ab12\n"),
            "Please enter order number to find: \n" + DETAIL_HEADER +
                "\tSorry, order number Ab12 not found...\n\n");
  // With no input the wanted number is empty, which leaves two spaces in a row in the message.
  EXPECT_EQ(lookUp(""), "Please enter order number to find: \n" +
                            DETAIL_HEADER +
                            "\tSorry, order number  not found...\n\n");
}

TEST_F(DetailsTest, LookupDiscardsTheRestOfItsLine) {
  std::string rest;
  // The lookup takes AB12 and drops " c q" with its line break, so only the next line is left for
  // the menu.
  lookUp("AB12 c q\nR\n", &rest);
  EXPECT_EQ(rest, "R\n");
}

}  // namespace
