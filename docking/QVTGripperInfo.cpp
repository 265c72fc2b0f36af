/*
 * Fills a gripper's tip texts from the string table and sums its part sizes into its extent for
 * each row direction.
 */
#include "docking/QVTGripperInfo.h"

#include "docking/QVTControlBar.h"
#include "platform/ui/Resources.h"

namespace docking {

namespace {

// A failed load or an empty text gives the fallback.
std::string LoadedOr(ui::UINT id, const char* fallback) {
  std::string text;
  return ui::LoadStringResource(id, text) && !text.empty() ? text : std::string(fallback);
}

}  // namespace

QVTGripperInfo::QVTGripperInfo()
    : m_strCloseTip(LoadedOr(IDS_QVT_CLOSE_TIP, "Hide docked window")),
      m_strExpandTip(LoadedOr(IDS_QVT_EXPAND_TIP, "Expand docked window")),
      m_strContractTip(LoadedOr(IDS_QVT_CONTRACT_TIP, "Contract docked window")) {}

// With the defaults: 4 + 3 + 1 + 3 + 6 = 17.
int QVTGripperInfo::GetHorizontalWidth() const {
  return m_nHorzLead + m_nHorzLine1 + m_nHorzGap + m_nHorzLine2 + m_nHorzTrail;
}

int QVTGripperInfo::GetVerticalHeight() const {
  return m_nVertLead + m_nVertLine1 + m_nVertGap + m_nVertLine2 + m_nVertTrail;
}

}  // namespace docking
