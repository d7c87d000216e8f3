// Collection views: the flow layout's frames (the product's grids and menu
// strips among the cases), reuse, selection, scrolling to an item and
// section headers.
#include "platform/ui/CollectionView.h"

#include "UiTestSupport.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;
using platform::testsupport::rectNear;

namespace {

// A cell that remembers the path it was last filled for, the frame it had when first handed out
// and the selection changes it was told of, so that tests can see how the view treats it.
class ItemCell : public CollectionViewCell {
 public:
  using CollectionViewCell::CollectionViewCell;
  void setSelected(bool selected) override {
    selectedCalls.push_back(selected);
    // The base call keeps isSelected() in step; without it only the record would change.
    CollectionViewCell::setSelected(selected);
  }
  IndexPath item;
  Rect madeWithFrame;
  std::vector<bool> selectedCalls;
};

class SectionHeader : public CollectionReusableView {
 public:
  // The label is made with the header and not when it is filled, so a reused header keeps its one
  // label and only the text changes.
  explicit SectionHeader(const Rect& frame) : CollectionReusableView(frame) {
    label = std::make_shared<Label>(Rect{0, 0, 200, 25});
    addSubview(label);
  }
  std::shared_ptr<Label> label;
};

// Data source and delegate in one. Tests set counts and sizes before building a view and read the
// selection log afterwards. Views built in the same test share this object, so a change made for a
// second view also reaches the first.
class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  // One entry for each section; the default is a single empty section.
  std::vector<long> counts{0};
  // When this is empty the base delegate answers, which gives the layout's item size.
  std::function<Size(const IndexPath&)> sizeFor;
  std::vector<std::string> log;

  long numberOfSectionsInCollectionView(CollectionView&) override {
    return static_cast<long>(counts.size());
  }
  // The section is not checked, so it must be below counts.size().
  long numberOfItemsInSection(CollectionView&, long section) override { return counts[section]; }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                             const IndexPath& p) override {
    auto cell = view.dequeueReusableCell<ItemCell>("Item", p);
    // A cell not yet filled still has both defaults, so the frame is recorded straight after the
    // first dequeue and reuse does not overwrite it.
    if (cell->item == IndexPath() && cell->madeWithFrame == Rect())
      cell->madeWithFrame = cell->frame();
    cell->item = p;
    return cell;
  }
  std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView& view, const std::string& kind, const IndexPath& p) override {
    if (kind != kCollectionElementKindSectionHeader) return nullptr;
    auto header = view.dequeueReusableSupplementaryView<SectionHeader>(kind, "Header", p);
    header->label->setText("第" + std::to_string(p.section) + "组");
    return header;
  }
  Size sizeForItemAtIndexPath(CollectionView& view, CollectionViewFlowLayout& layout,
                              const IndexPath& p) override {
    // The qualified call goes to the base version; an unqualified one would call this method again
    // without end.
    return sizeFor ? sizeFor(p) : CollectionViewDelegate::sizeForItemAtIndexPath(view, layout, p);
  }
  void didSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override {
    log.push_back("didSelect " + std::to_string(p.item()));
  }
  void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& p) override {
    log.push_back("didDeselect " + std::to_string(p.item()));
  }
};

class CollectionViewTest : public UITest {
 protected:
  // Classes are registered before the data source is set, because the grid dequeues by their
  // identifiers. The grid's counts should be filled before the call, since the view is shown here
  // and asks for its cells.
  std::shared_ptr<CollectionView> makeGrid(
      const Rect& frame, const std::shared_ptr<CollectionViewFlowLayout>& layout) {
    auto view = std::make_shared<CollectionView>(frame, layout);
    view->registerClass<ItemCell>("Item");
    view->registerClassForSupplementaryViewOfKind<SectionHeader>(
        kCollectionElementKindSectionHeader, "Header");
    view->setDataSource(grid);
    view->setDelegate(grid);
    show(view);
    return view;
  }
  // The portrait mall strip: items 96 x 41, 2 points between them, scrolling sideways.
  std::shared_ptr<CollectionView> makeStrip(long items) {
    // One item fills a column, so the line spacing is the gap between neighbours: an item starts
    // at 98 times its index, and six items make a content 6 * 98 - 2 = 586 wide.
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize({96, 41});
    layout->setMinimumLineSpacing(2);
    layout->setMinimumInteritemSpacing(0);
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    grid->counts = {items};
    return makeGrid({36, 77, 309, 41}, layout);
  }
  // Null when the item has no cell, as for one scrolled out of view. It looks in section 0 only.
  std::shared_ptr<ItemCell> cellAt(CollectionView& view, long item) {
    return std::dynamic_pointer_cast<ItemCell>(view.cellForItemAtIndexPath(IndexPath(item, 0)));
  }

  std::shared_ptr<Grid> grid = std::make_shared<Grid>();
};

}  // namespace

// Runs each case through a fresh layout and view and compares frames in content coordinates. The
// expected frames follow three rules: a line of several items that is followed by another in its
// section spreads them to both edges, a last line of several is packed from the start at the
// minimum spacing, and a lone item is centred.
TEST_F(CollectionViewTest, FlowLayoutPacksLinesLikeThePlatform) {
  using D = CollectionViewScrollDirection;
  struct Case {
    const char* name;
    D direction;
    Size view;
    Size item;
    double lineSpacing;
    double itemSpacing;
    EdgeInsets sectionInset;
    Size header;
    EdgeInsets contentInset;
    std::vector<long> counts;
    std::function<Size(const IndexPath&)> sizeFor;
    std::vector<std::pair<IndexPath, Rect>> frames;
    Size content;
  };
  const auto at = [](long item, long section = 0) { return IndexPath(item, section); };
  // The holiday tiers show the first two rules: three items of 155 leave 9 of 474, so the gaps are
  // 4.5 and the second item starts at 159.5, while on the last line it starts at 155. The coupon
  // picker shows the third: (290 - 125) / 2 = 82.5. With headers and section insets, the first
  // section is 25 + 10 + 40 + 10 + 40 + 10 = 135 high, so the next one's items start at 135 + 25 +
  // 10 = 170.
  const Case cases[] = {
      {"mall strip: one item a column, 2 points apart",
       D::Horizontal,
       {309, 41},
       {96, 41},
       2,
       0,
       {},
       {},
       {},
       {5},
       nullptr,
       {{at(0), {0, 0, 96, 41}},
        {at(1), {98, 0, 96, 41}},
        {at(3), {294, 0, 96, 41}},
        {at(4), {392, 0, 96, 41}}},
       {488, 41}},
      {"gifts strip: a lone item is centred across its column",
       D::Horizontal,
       {300, 40},
       {55, 36},
       2,
       0,
       {},
       {},
       {},
       {3},
       nullptr,
       {{at(0), {0, 2, 55, 36}}, {at(1), {57, 2, 55, 36}}, {at(2), {114, 2, 55, 36}}},
       {169, 40}},
      {"holiday tiers: full lines justified, the last line packed from the left",
       D::Vertical,
       {474, 227},
       {155, 230},
       0,
       0,
       {},
       {},
       {},
       {5},
       nullptr,
       {{at(0), {0, 0, 155, 230}},
        {at(1), {159.5, 0, 155, 230}},
        {at(2), {319, 0, 155, 230}},
        {at(3), {0, 230, 155, 230}},
        {at(4), {155, 230, 155, 230}}},
       {474, 460}},
      {"privilege grid: four to a row",
       D::Vertical,
       {454, 217},
       {112, 140},
       0,
       0,
       {},
       {},
       {},
       {6},
       nullptr,
       {{at(0), {0, 0, 112, 140}},
        {at(1), {114, 0, 112, 140}},
        {at(3), {342, 0, 112, 140}},
        {at(4), {0, 140, 112, 140}},
        {at(5), {112, 140, 112, 140}}},
       {454, 280}},
      {"portrait privilege grid: a lone last item is centred",
       D::Vertical,
       {262, 330},
       {130, 154},
       0,
       0,
       {},
       {},
       {},
       {3},
       nullptr,
       {{at(0), {0, 0, 130, 154}}, {at(1), {132, 0, 130, 154}}, {at(2), {66, 154, 130, 154}}},
       {262, 308}},
      {"coupon picker: 20 between items, 10 between lines",
       D::Vertical,
       {290, 200},
       {125, 50},
       10,
       20,
       {},
       {},
       {},
       {3},
       nullptr,
       {{at(0), {0, 0, 125, 50}}, {at(1), {165, 0, 125, 50}}, {at(2), {82.5, 60, 125, 50}}},
       {290, 110}},
      {"section insets and headers",
       D::Vertical,
       {300, 400},
       {80, 40},
       10,
       10,
       {10, 15, 10, 15},
       {0, 25},
       {},
       {4, 2},
       nullptr,
       {{at(0), {15, 35, 80, 40}},
        {at(1), {110, 35, 80, 40}},
        {at(2), {205, 35, 80, 40}},
        {at(3), {110, 85, 80, 40}},
        {at(0, 1), {15, 170, 80, 40}},
        {at(1, 1), {105, 170, 80, 40}}},
       {300, 220}},
      {"recommended games, landscape: the trailer and two cards share the first line",
       D::Vertical,
       {454, 300},
       {},
       10,
       10,
       {},
       {},
       {},
       {5},
       [](const IndexPath& p) {
         // A card is (454 - 200 - 20) / 2 - 0.1 = 116.9 wide. The first line then has 454 - 433.7
         // = 20.3 to spare, two gaps of 10.15, so the first card starts at 210.05.
         return p.item() == 0 ? Size{199.9, 85} : Size{(454 - 200 - 20) / 2.0 - 0.1, 85};
       },
       {{at(0), {0, 0, 199.9, 85}},
        {at(1), {210.05, 0, 116.9, 85}},
        {at(2), {337.1, 0, 116.9, 85}},
        {at(3), {0, 95, 116.9, 85}},
        {at(4), {126.9, 95, 116.9, 85}}},
       {454, 180}},
      {"recommended games, portrait: full-width trailers, then half-width cards",
       D::Vertical,
       {291, 300},
       {},
       8,
       8,
       {},
       {},
       {},
       {2, 3},
       [](const IndexPath& p) {
         // A trailer leaves 0.1 of the 291 and is centred at 0.05. The cards are 141.4 wide, so
         // their gap grows from 8 to 8.2 and the second starts at 149.6. Line spacing does not
         // apply between sections: the cards begin at 65 + 8 + 65 = 138.
         return p.section == 0 ? Size{290.9, 65} : Size{(291 - 8) / 2.0 - 0.1, 90};
       },
       {{at(0), {0.05, 0, 290.9, 65}},
        {at(1), {0.05, 73, 290.9, 65}},
        {at(0, 1), {0, 138, 141.4, 90}},
        {at(1, 1), {149.6, 138, 141.4, 90}},
        {at(2, 1), {74.8, 236, 141.4, 90}}},
       {291, 326}},
      {"items of different heights are centred on their line",
       D::Vertical,
       {200, 100},
       {},
       0,
       0,
       {},
       {},
       {},
       {2},
       [](const IndexPath& p) {
         // The line is as high as its tallest item, so the lower one starts at (40 - 20) / 2 = 10.
         return p.item() == 0 ? Size{100, 40} : Size{100, 20};
       },
       {{at(0), {0, 0, 100, 40}}, {at(1), {100, 10, 100, 20}}},
       {200, 40}},
      {"content insets narrow the lines",
       D::Vertical,
       {220, 100},
       {100, 50},
       0,
       0,
       {},
       {},
       {0, 10, 0, 10},
       {3},
       nullptr,
       {{at(0), {0, 0, 100, 50}}, {at(1), {100, 0, 100, 50}}, {at(2), {50, 50, 100, 50}}},
       {200, 100}},
      {"sideways with insets and a header",
       D::Horizontal,
       {300, 100},
       {40, 40},
       5,
       10,
       {5, 10, 5, 10},
       {30, 0},
       {},
       {3},
       nullptr,
       {{at(0), {40, 5, 40, 40}}, {at(1), {40, 55, 40, 40}}, {at(2), {85, 30, 40, 40}}},
       {135, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setScrollDirection(c.direction);
    layout->setItemSize(c.item);
    layout->setMinimumLineSpacing(c.lineSpacing);
    layout->setMinimumInteritemSpacing(c.itemSpacing);
    layout->setSectionInset(c.sectionInset);
    layout->setHeaderReferenceSize(c.header);
    grid->counts = c.counts;
    grid->sizeFor = c.sizeFor;
    auto view = makeGrid({{0, 0}, c.view}, layout);
    // This comes after the view is shown, so the layout has to follow the change: insets of 10 on
    // both sides leave 200 of 220, room for two items of 100.
    view->setContentInset(c.contentInset);
    for (const auto& [indexPath, frame] : c.frames)
      EXPECT_TRUE(rectNear(view->frameForItemAtIndexPath(indexPath), frame, 1e-6))
          << "item " << indexPath.item() << " of section " << indexPath.section;
    const Size content = layout->collectionViewContentSize();
    EXPECT_NEAR(content.width, c.content.width, 1e-6);
    EXPECT_NEAR(content.height, c.content.height, 1e-6);
    // The view goes before the next case changes the counts of the shared grid.
    view->removeFromSuperview();
  }
}

TEST_F(CollectionViewTest, HeadersSpanTheViewAndComeFromTheirPool) {
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  layout->setItemSize({80, 40});
  // A vertical layout takes only the height from this; the header's width comes from the view.
  layout->setHeaderReferenceSize({0, 25});
  grid->counts = {2, 2};
  auto view = makeGrid({0, 0, 300, 400}, layout);

  const auto attributes = view->layoutAttributesForSupplementaryElementOfKind(
      kCollectionElementKindSectionHeader, IndexPath(0, 1));
  ASSERT_TRUE(attributes);
  // The first section is its header and one line of items, 25 + 40 = 65, so the second header
  // starts there.
  EXPECT_EQ(attributes->frame, (Rect{0, 65, 300, 25}));
  auto header = std::dynamic_pointer_cast<SectionHeader>(
      view->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, IndexPath(0, 1)));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->frame(), attributes->frame);
  EXPECT_EQ(header->reuseIdentifier(), "Header");
  EXPECT_TRUE(driver().find(platform::testing::ViewQuery::text("第1组").onlyVisible()));
  EXPECT_FALSE(view->layoutAttributesForSupplementaryElementOfKind(
      kCollectionElementKindSectionFooter, IndexPath(0, 1)));
  // The reload has to hand back the same header object from the pool, not make a new one.
  view->reloadData();
  EXPECT_EQ(
      view->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, IndexPath(0, 1)),
      header);
}

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndReloadsGiveThemBack) {
  auto strip = makeStrip(8);
  EXPECT_EQ(strip->indexPathsForVisibleItems().size(), 4u);  // three and the edge of a fourth
  auto second = cellAt(*strip, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->madeWithFrame, (Rect{98, 0, 96, 41}));  // made with its item's frame
  EXPECT_EQ(cellAt(*strip, 5), nullptr);

  strip->reloadData();
  EXPECT_EQ(cellAt(*strip, 1), second);
  strip->reloadItemsAtIndexPaths({IndexPath(1, 0)});
  EXPECT_EQ(cellAt(*strip, 1), second);

  // Items 4 to 7 now touch the stretch from 400 to 709; item 4 spans 392 to 488 and so is still
  // partly in view.
  strip->setContentOffset({400, 0});
  EXPECT_EQ(strip->indexPathsForVisibleItems().front(), IndexPath(4, 0));
  EXPECT_EQ(strip->subviewsOfType<ItemCell>().size(), strip->visibleCells().size());
  EXPECT_EQ(strip->indexPathForCell(*cellAt(*strip, 6)), IndexPath(6, 0));
  EXPECT_EQ(strip->indexPathForItemAtPoint({400, 20}), IndexPath(4, 0));
  EXPECT_EQ(strip->indexPathForItemAtPoint({391, 20}), std::nullopt);  // the gap between items
}

TEST_F(CollectionViewTest, SelectionByCodeIsQuietAndTapsReportTheChange) {
  auto strip = makeStrip(6);
  strip->selectItemAtIndexPath(IndexPath(2, 0), false, CollectionViewScrollPosition::None);
  EXPECT_TRUE(cellAt(*strip, 2)->isSelected());
  EXPECT_TRUE(grid->log.empty());

  // A tap replaces the selection: the old item's callback comes before the new one's, and the old
  // cell is told as well.
  ASSERT_TRUE(driver().tap(*cellAt(*strip, 0))->reachedTarget);
  EXPECT_EQ(grid->log, (std::vector<std::string>{"didDeselect 2", "didSelect 0"}));
  EXPECT_FALSE(cellAt(*strip, 2)->isSelected());
  EXPECT_EQ(cellAt(*strip, 2)->selectedCalls.back(), false);
  EXPECT_TRUE(cellAt(*strip, 0)->isSelected());
  EXPECT_EQ(strip->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath(0, 0)}));

  grid->log.clear();
  driver().tap(*cellAt(*strip, 0));
  EXPECT_EQ(grid->log, (std::vector<std::string>{"didSelect 0"}));

  // The selection does not outlive a reload.
  strip->reloadData();
  EXPECT_TRUE(strip->indexPathsForSelectedItems().empty());
  EXPECT_FALSE(cellAt(*strip, 0)->isSelected());
}

TEST_F(CollectionViewTest, ScrollsAnItemToTheMiddleWithinTheContent) {
  auto strip = makeStrip(6);  // content 586 wide, view 309
  strip->scrollToItemAtIndexPath(IndexPath(2, 0),
                                 CollectionViewScrollPosition::CenteredHorizontally, true);
  // The animated scroll moves only as the test's clock advances, so the offset is still 0 here.
  EXPECT_EQ(strip->contentOffset().x, 0);
  advance(400ms);
  // Item 2's middle is 2 * 98 + 48 = 244, which is brought to the view's middle at 309 / 2.
  EXPECT_DOUBLE_EQ(strip->contentOffset().x, 244 - 154.5);
  strip->scrollToItemAtIndexPath(IndexPath(5, 0),
                                 CollectionViewScrollPosition::CenteredHorizontally, false);
  // Centring item 5 would need 538 - 154.5 = 383.5, past the end of the content, so the offset
  // stops at 277.
  EXPECT_DOUBLE_EQ(strip->contentOffset().x, 586 - 309);
  strip->scrollToItemAtIndexPath(IndexPath(0, 0), CollectionViewScrollPosition::Left, false);
  EXPECT_EQ(strip->contentOffset().x, 0);

  // A grid one row taller than its view scrolls by the difference.
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  layout->setItemSize({155, 230});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  grid->counts = {3};
  auto tiers = makeGrid({0, 0, 474, 227}, layout);
  EXPECT_EQ(tiers->maximumContentOffset(), (Point{0, 3}));
  tiers->scrollToItemAtIndexPath(IndexPath(1, 0), CollectionViewScrollPosition::Bottom, false);
  EXPECT_EQ(tiers->contentOffset(), (Point{0, 3}));
}

TEST_F(CollectionViewTest, ChangingTheLayoutMovesTheCells) {
  auto strip = makeStrip(3);
  auto first = cellAt(*strip, 1);
  strip->collectionViewLayout()->setMinimumLineSpacing(10);
  EXPECT_EQ(cellAt(*strip, 1)->frame(), (Rect{106, 0, 96, 41}));
  // A width of 100 takes one 96-point item a row, centred at 2, and the second row starts at 41 +
  // 10 = 51. The cell is moved, not replaced.
  strip->setFrame({0, 0, 100, 100});
  strip->collectionViewLayout()->setScrollDirection(CollectionViewScrollDirection::Vertical);
  EXPECT_EQ(cellAt(*strip, 1)->frame(), (Rect{2, 51, 96, 41}));
  EXPECT_EQ(cellAt(*strip, 1), first);
}
