// The search on the largest models: slots by the thousand, searched on a thread with a small
// stack, and no allocation in the search once its buffers have grown.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SearchTestGrids.h"
#include "construct/Search.h"
#include "support/FakeUi.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts the allocations made while a test asks for it. The replacement pair works on malloc and
// free; the compiler cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace ravlo::searchtest {

using test::FakeUi;

namespace {

// 3 x 3 blocks of open squares between clue squares: 50 x 50 squares, 988 slots.
std::vector<std::string> blocks() {
  std::vector<std::string> rows;
  for (int r = 0; r < 50; ++r) {
    std::string row;
    for (int c = 0; c < 50; ++c) row.push_back(r % 4 == 3 || c % 4 == 3 ? '#' : ' ');
    rows.push_back(row);
  }
  return rows;
}

struct Deep {
  FakeUi ui;
  Language english;
  BogPoint store{20000};
  Walk walk;
  std::vector<std::string> rows = blocks();
  int result = 0;
  std::vector<std::string> filled;

  Deep() {
    // Every string of two or three letters is a word (the blocks at the right and bottom
    // edges are two squares wide).
    for (char a = 'A'; a <= 'Z'; ++a)
      for (char b = 'A'; b <= 'Z'; ++b) {
        const char two[3] = {a, b, 0};
        store.add(two, english, ui);
        for (char c = 'A'; c <= 'Z'; ++c) {
          const char w[4] = {a, b, c, 0};
          store.add(w, english, ui);
        }
      }
    Simpelarr forWalk = gridOf(rows, ui);
    makeAutomaticWalk(walk, forWalk);
  }
  void search() {
    SearchContext ctx(store, english, ui, 3);
    Simpelarr g = gridOf(rows, ui);
    result = ctx.runSearch(g, walk, false);
    filled = rowsOf(g);
  }
};

void* searchOnThread(void* arg) {
  static_cast<Deep*>(arg)->search();
  return nullptr;
}

TEST(SearchDepth, LargestModelOnASmallStack) {
  Deep d;
  Simpelarr g = gridOf(d.rows, d.ui);
  g.scanSlots();
  ASSERT_EQ(g.slots().size(), 988u);
  ASSERT_GT(d.walk.endIndex(), 500u);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, searchOnThread, &d), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);

  EXPECT_EQ(d.result, 1);
  for (const std::string& row : d.filled) EXPECT_EQ(row.find(' '), std::string::npos);
  EXPECT_TRUE(d.ui.messages.empty());
}

TEST(SearchDepth, NoAllocationOnceTheBuffersHaveGrown) {
  Deep d;
  SearchContext ctx(d.store, d.english, d.ui, 3);
  Simpelarr first = gridOf(d.rows, d.ui);
  Walk w1 = d.walk;
  ASSERT_EQ(ctx.runSearch(first, w1, false), 1);

  Simpelarr second = gridOf(d.rows, d.ui);
  Walk w2 = d.walk;
  second.scanSlots();  // the grid's own slot list is made before counting
  g_allocations = 0;
  g_counting = true;
  const int again = ctx.Fravej2(second, w2, 0);
  g_counting = false;
  EXPECT_EQ(again, 1);
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace ravlo::searchtest
