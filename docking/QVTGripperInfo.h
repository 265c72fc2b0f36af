// QVTGripperInfo: the geometry and the tip texts of a bar's gripper. Along
// a horizontal row's gripper (across the bar, from its left edge): a lead,
// two grip lines with a gap between them, and a trail; a vertical row's
// gripper has the same parts down from the bar's top. Both ends of the
// gripper keep an end margin free.
#pragma once

#include <string>

#include "platform/afx/Object.h"

namespace docking {

class QVTGripperInfo : public afx::CObject {
 public:
  // The tips are loaded from the string table (their ids are the
  // QVTControlBar tip ids), with the program's English texts when absent.
  QVTGripperInfo();

  // The gripper's width in a horizontal row and its height in a vertical one.
  virtual int GetHorizontalWidth() const;
  virtual int GetVerticalHeight() const;

  int m_nHorzLead = 4;
  int m_nHorzLine1 = 3;
  int m_nHorzGap = 1;
  int m_nHorzLine2 = 3;
  int m_nHorzTrail = 6;
  int m_nVertLead = 4;
  int m_nVertLine1 = 3;
  int m_nVertGap = 1;
  int m_nVertLine2 = 3;
  int m_nVertTrail = 6;
  int m_nEndMargin = 3;
  std::string m_strCloseTip;
  std::string m_strExpandTip;
  std::string m_strContractTip;
};

}  // namespace docking
