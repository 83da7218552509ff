// The entity records of an opened file, kept compressed until a save reads them again.
#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "korvo/desktop/cores.h"
#include "korvo/dxf/file_data.h"

namespace {

using dxf::EntityTexts;

// Records of all sizes, a few of them longer than a stretch, and each record's own text.
std::vector<std::string> MakeRecords(std::size_t count) {
  std::mt19937 random(7);
  std::vector<std::string> records;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t size = i % 97 == 5 ? EntityTexts::kStretch * 3 / 2 : random() % 400 + 1;
    std::string record = "  0\nRECORD" + std::to_string(i) + "\n";
    while (record.size() < size) record += static_cast<char>('0' + random() % 10);
    records.push_back(record);
  }
  return records;
}

// As a reader does it: each piece of stretches on whichever thread takes it, and then all are packed together.
void Compress(EntityTexts& texts, const EntityTexts::TextOf& textOf, unsigned threads) {
  kdutInPieces(
      texts.pieceCount(), threads,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t piece = begin; piece < end; ++piece) texts.compressPiece(piece, textOf);
      },
      1);
  texts.pack();
}

TEST(KeptEntityTexts, GiveBackEachRecordInAnyOrderHoweverManyThreadsCompressedThem) {
  const auto records = MakeRecords(3000);
  // Most records follow each other in one text, as in a file, and runs of them lie elsewhere.
  const std::string file = std::accumulate(records.begin(), records.end(), std::string());
  std::vector<std::string_view> views;
  for (std::size_t i = 0, start = 0; i < records.size(); start += records[i++].size())
    views.push_back(i % 500 < 450 ? std::string_view(file).substr(start, records[i].size()) : records[i]);
  for (const unsigned threads : {1U, 8U}) {
    SCOPED_TRACE(threads);
    dxf::Source source;
    const auto textOf = [&](std::size_t i) { return views[i]; };
    source.entityTexts.plan(records.size(), textOf);
    // The pieces take each record once, in order, and know where it starts: a reader keeps that, and gives back the
    // file's text of a piece once it is compressed.
    auto& kept = source.keptEntities;
    kept.resize(records.size());
    std::uint64_t start = 0;
    std::size_t next = 0;
    for (std::size_t index = 0; index < source.entityTexts.pieceCount(); ++index) {
      const EntityTexts::Piece piece = source.entityTexts.piece(index);
      ASSERT_EQ(piece.first, next);
      ASSERT_EQ(piece.start, start);
      for (; next < piece.end; start += views[next++].size()) kept[next].start = start;
    }
    ASSERT_EQ(next, records.size());
    Compress(source.entityTexts, textOf, threads);
    ASSERT_GT(source.entityTexts.stretchCount(), 20U);
    ASSERT_GT(source.entityTexts.pieceCount(), 2U);
    EXPECT_EQ(source.entityTexts.size(), start);

    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::shuffle(order, std::mt19937(11));
    dxf::EntityTextReader inOrder, shuffled;
    const auto row = [&](std::size_t i) { return dxf::EntityRow{&source, static_cast<std::uint32_t>(i)}; };
    for (std::size_t i = 0; i < records.size(); ++i) {
      ASSERT_EQ(inOrder.textOf(row(i)).text, records[i]) << i;
      ASSERT_EQ(shuffled.textOf(row(order[i])).text, records[order[i]]) << order[i];
    }
  }
}

TEST(KeptEntityTexts, StayWhileATextOfThemIsHeldAndAreFreedAfter) {
  const auto records = MakeRecords(10);
  dxf::Source source;
  const auto textOf = [&](std::size_t i) { return std::string_view(records[i]); };
  source.entityTexts.plan(records.size(), textOf);
  Compress(source.entityTexts, textOf, 1);
  source.keptEntities.resize(2);
  const dxf::EntityRow first{&source, 0};
  source.keptEntities[1].start = records[0].size();

  std::weak_ptr<const std::string> stretch;
  {
    const dxf::KeptText held = dxf::EntityTextReader().textOf(first);
    stretch = held.stretch;
    EXPECT_EQ(held.text, records[0]);
    EXPECT_EQ(dxf::EntityTextReader().textOf(first).stretch, held.stretch);
  }
  EXPECT_TRUE(stretch.expired());
}

TEST(KeptEntityTexts, OfNoRecordsAreNone) {
  dxf::Source source;
  const auto none = [](std::size_t) { return std::string_view(); };
  source.entityTexts.plan(0, none);
  Compress(source.entityTexts, none, 4);
  EXPECT_EQ(source.entityTexts.stretchCount(), 0U);
  EXPECT_EQ(source.entityTexts.size(), 0U);
}

}  // namespace
