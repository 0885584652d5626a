/*
 * Tests InlineVector mainly with unique_ptr<int>, a move-only element, and also with uint8_t and
 * raw pointer elements. Values and Of convert lists to and from plain ints, so each test compares
 * contents as std::vector<int>. The tests cover the single inline slot, growth onto the heap,
 * insert and erase (including the free erase_if and erase), move construction and assignment from
 * empty, inline and heap states, assign, and reverse iteration.
 */
#include "model/inline_vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using List = InlineVector<std::unique_ptr<int>>;

// Values dereferences every element, so it may only be called on a list that holds no null
// pointers.
std::vector<int> Values(const List& list) {
  std::vector<int> values;
  for (const auto& element : list) values.push_back(*element);
  return values;
}

List Of(std::initializer_list<int> values) {
  List list;
  for (int v : values) list.push_back(std::make_unique<int>(v));
  return list;
}

TEST(InlineVector, KeepsOneElementInsideAndMoreOnTheHeap) {
  List list;
  EXPECT_TRUE(list.empty());
  list.push_back(std::make_unique<int>(1));
  EXPECT_EQ(list.capacity(), 1u);
  // With one element, data() is the list's own address, which shows that the element lives inside
  // the object.
  EXPECT_EQ(static_cast<const void*>(list.data()), static_cast<const void*>(&list));
  list.push_back(std::make_unique<int>(2));
  list.push_back(std::make_unique<int>(3));
  // Only a lower bound is checked, which leaves the growth step open.
  EXPECT_GE(list.capacity(), 3u);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(*list.front(), 1);
  EXPECT_EQ(*list.back(), 3);
  EXPECT_EQ(*list[1], 2);
}

TEST(InlineVector, InsertsAndErasesInPlace) {
  List list = Of({1, 4});
  list.insert(list.begin() + 1, std::make_unique<int>(2));
  std::vector<std::unique_ptr<int>> more;
  more.push_back(std::make_unique<int>(0));
  more.push_back(std::make_unique<int>(9));
  // The move iterators take the pointers out of more, and the pair goes in before 1, giving 0, 9,
  // 1, 2, 4.
  list.insert(list.begin(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 9, 1, 2, 4}));

  // erase returns the position after the removed 9, which now holds 1.
  const auto next = list.erase(list.begin() + 1);
  EXPECT_EQ(**next, 1);
  // The evens 0, 2 and 4 go, so the count is 3 and only 1 is left.
  EXPECT_EQ(erase_if(list, [](const auto& e) { return *e % 2 == 0; }), 3u);
  EXPECT_EQ(Values(list), (std::vector<int>{1}));
  list.back() = nullptr;
  // erase compares each unique_ptr with nullptr, so it removes the one that was nulled just above.
  EXPECT_EQ(erase(list, nullptr), 1u);
  EXPECT_TRUE(list.empty());
}

TEST(InlineVector, MovesInlineAndHeapContents) {
  // The three sizes exercise a moved list that is empty, inline (one element) and on the heap
  // (three elements).
  for (const auto& values : {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{7, 8, 9}}) {
    List from;
    for (int v : values) from.push_back(std::make_unique<int>(v));
    List to(std::move(from));
    EXPECT_EQ(Values(to), values);
    EXPECT_TRUE(from.empty());
    List assigned = Of({5, 6});
    // Here the target already holds two elements, more than the one inline slot, before it takes
    // the other list's contents.
    assigned = std::move(to);
    EXPECT_EQ(Values(assigned), values);
    from.push_back(std::make_unique<int>(4));
    EXPECT_EQ(Values(from), std::vector<int>{4});
  }
}

TEST(InlineVector, GrowsKeepingItsElementsInFewerSlotsThanDoubling) {
  List list;
  std::vector<int> expected;
  for (int v = 0; v < 100; ++v) {
    list.push_back(std::make_unique<int>(v));
    expected.push_back(v);
    // A measure of five notes, the common case, takes five slots.
    if (v == 4) {
      // Doubling from one slot would give 1, 2, 4 and then 8 at the fifth push, so this bound
      // rules that out.
      EXPECT_LT(list.capacity(), 8u);
    }
  }
  EXPECT_EQ(Values(list), expected);
  list.pop_back();
  expected.pop_back();
  EXPECT_EQ(Values(list), expected);
}

TEST(InlineVector, AssignsCopiesOfPlainValues) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> assigned;
  };
  // The cases shrink from three elements to one inline element, grow from one to five, and clear
  // three down to none.
  for (const Case& c : {Case{"empty from empty", {}, {}}, Case{"one inline from three", {1, 2, 3}, {4}},
                        Case{"many from one", {1}, {5, 6, 7, 8, 9}}, Case{"none from many", {1, 2, 3}, {}}}) {
    InlineVector<std::uint8_t> bytes;
    bytes.assign(c.before.begin(), c.before.end());
    bytes.assign(c.assigned.begin(), c.assigned.end());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), c.assigned) << c.name;
  }
  InlineVector<std::uint8_t> filled;
  filled.assign(64, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(filled.begin(), filled.end()), std::vector<std::uint8_t>(64, 3));
  InlineVector<int*> pointers;
  int a = 1;
  int b = 2;
  pointers = {&a, &b};
  EXPECT_EQ(std::vector<int*>(pointers.begin(), pointers.end()), (std::vector<int*>{&a, &b}));
}

TEST(InlineVector, IteratesBackwards) {
  const List list = Of({1, 2, 3});
  std::vector<int> values;
  // Each reverse iterator yields a unique_ptr, hence the double dereference.
  for (auto it = list.rbegin(); it != list.rend(); ++it) values.push_back(**it);
  EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
}

}  // namespace
