#include "ferrana/elements/editors/chain_editors.h"

#include "ferrana/cadutil/strings.h"
#include "ferrana/elements/editors/editor_controls.h"
#include "korvo/desktop/text.h"

namespace {

constexpr int kBeforeField = 121, kAfterField = 122, kNoteField = 124, kStateChoice = 127;

}  // namespace

COuterBCDlg::COuterBCDlg(CBrokenChain& chain) : RecordDialog(106, "外业断链数据编辑器", chain) {
  form().number(kBeforeField, "断前里程:", draft().stake);
  form().number(kAfterField, "断后里程:", draft().stakeAfter);
  form().text(123, "断后里程字头:", draft().prefixAfter);
  form().text(kNoteField, "备注:", draft().note);
}

bool COuterBCDlg::OnBnClickedOk() { return draft().stake != draft().stakeAfter || Refuse(Text(Str::ChainValuesEqual)); }

// The chainage before is only shown: the route update derives it from the chainage after.
CInterBCDlg::CInterBCDlg(CBrokenChain& chain) : RecordDialog(107, "内业断链数据编辑器", chain) {
  form().text(kBeforeField, "断前里程:").setText(ComputedLengthText(chain.stake)).setReadOnly();
  form().number(kAfterField, "断后里程:", draft().stakeAfter).onChange([this] { OnEnChangeStakeAfter(); });
  form().number(126, "断后里程标识:", draft().markAfter);
  form().text(125, "断链值:").setText(ComputedLengthText(ChainValue())).setReadOnly();
  AddCodeChoice(form(), kStateChoice, "数据状态:", kBrokenChainStateWords, draft().state);
  form().text(kNoteField, "备注:", draft().note);
}

// It runs at each key, so a number that is half typed is passed over without a message.
void CInterBCDlg::OnEnChangeStakeAfter() {
  const auto after = kdutParseReal(control(kAfterField).text());
  if (!after) return;
  if (*after != original().stakeAfter) control(kStateChoice).setIndex(static_cast<int>(BrokenChainState::UserEdited));
  control(kBeforeField).setText(ComputedLengthText(*after + ChainValue()));
}

bool CInterBCDlg::OnBnClickedOk() { return ChainValue() != 0 || Refuse(Text(Str::ChainValuesEqual)); }
