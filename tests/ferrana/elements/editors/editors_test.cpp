// The editors' checks and special cases. Their plain fields are covered with the kinds of list.
#include "ferrana/elements/editors/chain_editors.h"
#include "ferrana/elements/editors/plan_editors.h"
#include "ferrana/elements/editors/platform_dlg.h"
#include "ferrana/elements/editors/profile_editors.h"
#include "ferrana/elements/editors/track_editors.h"
#include "tests/ferrana/elements/list/list_test.h"

#include <QWidget>

namespace {

// Runs each dialog by a typed script and compares what was printed and what was stored.
class ElementEditors : public ListTest {
 protected:
  // The message with which OK is refused after the typing.
  std::string Refusal(CKfUiDialog&& dialog, const std::string& typing = {}) {
    // The first OK brings up the message, the second closes it, and Cancel then leaves the dialog
    // that is still open.
    return PlayInDialog(std::move(dialog), typing + "@click 确定\n@click 确定\n@click 取消");
  }

  // The chain jumps from 400 to 410, so beyond it a stake is 10 more than the distance along the
  // line.
  CPlaneRoute route_ = StraightRoute(1000, {{400, 410}});
};

TEST_F(ElementEditors, RefuseBadInputAndWriteNothing) {
  CPlatform platform;
  // A name of nothing but spaces counts as empty.
  EXPECT_EQ(Refusal(CPlatformDlg(route_, platform), "@set 105 7\n@set 107    \n"), "站台名称不能为空！\n");
  EXPECT_EQ(Refusal(CPlatformDlg(route_, platform), "@set 107 站\n@set 111 10000\n"),
            "有效长度: 请输入一个 0 到 9999 之间的数字。\n");
  // A type that the enumeration's list does not offer, stored before the dialog opens.
  platform.type = static_cast<PlatformType>(16);
  EXPECT_EQ(Refusal(CPlatformDlg(route_, platform), "@set 107 站\n"), "站台类型错误！\n");
  // The stake 7 and the other entries were typed into dialogs that refused, so the platform still
  // has its initial values.
  EXPECT_EQ(std::tie(platform.stake, platform.name, platform.length), std::tuple(0, "", 120));

  CBridge bridge;
  // Equal stakes are refused too: the end must be greater than the start.
  EXPECT_EQ(Refusal(CBridgeDlg(bridge), "@set 117 1200\n@set 108 1200\n"), "桥梁的终点里程要大于起始里程！\n");
  CContact contact;
  EXPECT_EQ(Refusal(CContactDlg(contact)), "名称不能为空！\n");
  CAssistLine line;
  EXPECT_EQ(Refusal(CAssistLineDlg(route_, line)), "编码不能为空！\n");
  CBrokenChain chain;
  EXPECT_EQ(Refusal(COuterBCDlg(chain)), "断链前后的值不能相等！\n");
  // Typing the value after the break moves the one before it along, so the two stay equal.
  EXPECT_EQ(Refusal(CInterBCDlg(chain), "@set 122 5\n"), "断链前后的值不能相等！\n");
}

TEST_F(ElementEditors, KeepAStoredValueThatNoEntryShows) {
  CGroundLine point;
  point.controlType = static_cast<GroundControlType>(9);
  // The box shows an empty line for the unknown value. OK must not replace it with the first
  // entry, since the user never chose one.
  EXPECT_EQ(PlayInDialog(CGroundLineDlg(point), "@print 112\n@click 确定"), "\n");
  EXPECT_EQ(static_cast<int>(point.controlType), 9);

  CCrossover crossover;
  crossover.turnoutNumber = "1";
  crossover.railType = "75";
  crossover.end.line = LinePosition::WholeRoute;
  EXPECT_EQ(PlayInDialog(CCrossoverDlg(crossover), "@print 113\n@print 117\n@click 确定"), "\n\n");
  EXPECT_EQ(std::tie(crossover.turnoutNumber, crossover.railType, crossover.end.line),
            std::tuple("1", "75", LinePosition::WholeRoute));
}

TEST_F(ElementEditors, OfferOnlyTheRadiiThatACrossoverHas) {
  CCrossover crossover;
  // A new crossover has none of these fields in use.
  for (const int id : {109, 131, 132, 133}) EXPECT_FALSE(CCrossoverDlg(crossover).control(id).widget()->isEnabled());

  crossover.type = CrossoverType::Shortened;
  crossover.end = {.line = LinePosition::StopLine, .join = IntersectType::Curve, .lineCode = "TC1"};
  // Its field stays closed even for this type, because the second radius follows the first: typing
  // 300 into 109 stores 300 in both.
  EXPECT_FALSE(CCrossoverDlg(crossover).control(132).widget()->isEnabled());
  EXPECT_EQ(PlayInDialog(CCrossoverDlg(crossover), R"(
      @print 117
      @print 134
      @set 109 300
      @set 131 25.5
      @set 133 180
      @click 确定)"),
            "停车线\nTC1\n");
  EXPECT_EQ(std::tie(crossover.radius, crossover.secondRadius, crossover.intermediateStraight, crossover.end.arcRadius),
            std::tuple(300, 300, 25.5, 180));
}

TEST_F(ElementEditors, MakeCrossoversFollowALinesNewCode) {
  CAssistLine& line = route_.stopLines.emplace_back();
  CCrossover& crossover = route_.crossovers.emplace_back();
  line.code = crossover.end.lineCode = "TC1";
  // Cancel must leave the crossovers alone as well as the line itself.
  PlayInDialog(CAssistLineDlg(route_, line), "@set 130 TC2\n@click 取消");
  EXPECT_EQ(crossover.end.lineCode, "TC1");
  PlayInDialog(CAssistLineDlg(route_, line), "@set 130 TC2\n@click 确定");
  // The start named no line and stays empty; only ends with the old code are renamed.
  EXPECT_EQ(std::tie(line.code, crossover.start.lineCode, crossover.end.lineCode), std::tuple("TC2", "", "TC2"));
}

TEST_F(ElementEditors, MoveAnOfficeChainWithoutChangingItsValue) {
  CBrokenChain chain = FieldChains({{1512.5, 1500}}).front();
  // The "-" is no number, so the chain still shows as generated automatically. Its value is 1512.5
  // - 1500 = 12.5; with 1510 after the break, the dialog shows 1510 + 12.5 = 1522.5 before it.
  EXPECT_EQ(PlayInDialog(CInterBCDlg(chain), R"(
      @set 122 -
      @print 127
      @set 122 1510
      @set 126 1
      @print 121
      @print 125
      @click 确定)"),
            "自动生成\n1522.5\n12.5\n");
  EXPECT_EQ(std::tie(chain.stake, chain.stakeAfter, chain.markAfter, chain.state),
            std::tuple(1512.5, 1510, 1, BrokenChainState::UserEdited));
}

TEST_F(ElementEditors, PickAStationsCentreFromInsideTheList) {
  EnsurePlaneData();
  // The first point lies on the line, 500.25 along, which the chain turns into 510.25. The second
  // is 3 to the side and is refused, and the third pick is cancelled; neither may change the
  // stake. The two OKs close the station's dialog and then the list.
  const std::string printed = PlayIn([&] { RunCmnListDlg(route_.platforms, ElementKind::Platform, &route_); }, R"(
      @click 新增
      @set 107  东站
      @set 106 1.9
      @click 192
      500.25,0,7
      @click 192
      600,3
      @click 192
      @esc
      @click 确定
      @click 确定)");
  EXPECT_NE(printed.find("车站不在此线路上！"), std::string::npos);
  // The mark typed as 1.9 is cut to 1, not rounded. The length of 140 comes with a station added
  // in the list; a bare CPlatform has 120.
  const CPlatform& platform = route_.platforms.at(0);
  EXPECT_EQ(std::tie(platform.stake, platform.stakeMark, platform.name, platform.length),
            std::tuple(510.25, 1, "东站", 140));
}

}  // namespace
