/*
 * Answers questions about the application's document templates without keeping any state: each
 * call gets a fresh list from GetAllTemplates and walks it. FindTemplate narrows that list with
 * one test at a time and stops as soon as one template remains. When a test leaves none, it falls
 * back to a template whose menu matches the frame's, or else to the first template.
 */
#include "docking/QVTDocTemplateUtils.h"

#include <algorithm>
#include <functional>

#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"

namespace docking {

using namespace afx;

namespace {

using TemplateTest = std::function<bool(const CDocTemplate*)>;

// Only multi-document templates carry a shared menu; any other template gives null.
HMENU SharedMenuOf(const CDocTemplate* doc_template) {
  const auto* multi = dynamic_cast<const CMultiDocTemplate*>(doc_template);
  return multi ? multi->m_hMenuShared : nullptr;
}

// Only MDI child frames carry a shared menu; for any other frame the menu step below passes every
// template.
HMENU SharedMenuOf(const CFrameWnd* frame) {
  const auto* child = dynamic_cast<const CMDIChildWnd*>(frame);
  return child ? child->m_hMenuShared : nullptr;
}

bool HoldsDocument(const CDocTemplate* doc_template, const CDocument* document) {
  POSITION position = doc_template->GetFirstDocPosition();
  while (position)
    if (doc_template->GetNextDoc(position) == document) return true;
  return false;
}

}  // namespace

UINT QVTDocTemplateUtils::GetMainFrameResourceId() {
  CWinApp* app = AfxGetApp();
  const auto* frame = app ? dynamic_cast<const CFrameWnd*>(app->m_pMainWnd) : nullptr;
  // Loading a frame keeps its resource id as the frame's help context.
  return frame ? frame->m_nIDHelp : 0;
}

std::vector<CDocTemplate*> QVTDocTemplateUtils::GetAllTemplates() {
  std::vector<CDocTemplate*> templates;
  if (CWinApp* app = AfxGetApp())
    for (std::size_t i = 0; i < app->GetDocTemplateCount(); ++i) templates.push_back(app->GetDocTemplate(i));
  return templates;
}

int QVTDocTemplateUtils::CountTemplatesWithDocString(const std::string& text, CDocTemplate::DocStringIndex index) {
  int count = 0;
  std::string other;
  for (const CDocTemplate* doc_template : GetAllTemplates()) {
    doc_template->GetDocString(other, index);
    if (other == text) ++count;
  }
  return count;
}

// Counts the templates with the same string up to and including this one: with templates "Text",
// "Image", "Text", the third gets 2.
int QVTDocTemplateUtils::GetTemplateNumber(const CDocTemplate* doc_template, CDocTemplate::DocStringIndex index) {
  if (!doc_template) return 0;
  std::string text, other;
  doc_template->GetDocString(text, index);
  int number = 0;
  for (const CDocTemplate* candidate : GetAllTemplates()) {
    candidate->GetDocString(other, index);
    if (other == text) ++number;
    // The template's own string matches, so it is counted before it is found.
    if (candidate == doc_template) return number;
  }
  return 0;
}

CDocTemplate* QVTDocTemplateUtils::FindTemplate(const CDocument* document, const CFrameWnd* frame,
                                                const CView* view) {
  const std::vector<CDocTemplate*> all = GetAllTemplates();
  if (all.empty()) return nullptr;
  const HMENU frame_menu = SharedMenuOf(frame);
  // A step the caller gave nothing for narrows nothing.
  const std::vector<TemplateTest> steps = {
      [&](const CDocTemplate* t) { return !document || t->GetDocumentClass() == document->GetRuntimeClass(); },
      [&](const CDocTemplate* t) { return !frame || t->GetFrameClass() == frame->GetRuntimeClass(); },
      [&](const CDocTemplate* t) { return !view || t->GetViewClass() == view->GetRuntimeClass(); },
      [&](const CDocTemplate* t) { return !frame_menu || SharedMenuOf(t) == frame_menu; },
      [&](const CDocTemplate* t) { return !document || HoldsDocument(t, document); },
  };
  std::vector<CDocTemplate*> left = all;
  for (const TemplateTest& step : steps) {
    std::vector<CDocTemplate*> narrowed;
    std::copy_if(left.begin(), left.end(), std::back_inserter(narrowed), step);
    // A single match ends the search even where later steps would have ruled it out.
    if (narrowed.size() == 1) return narrowed.front();
    if (narrowed.empty()) {
      // The fallback looks through every template, not just the ones left by earlier steps.
      const auto by_menu = std::find_if(all.begin(), all.end(), [&](const CDocTemplate* t) {
        return frame_menu && SharedMenuOf(t) == frame_menu;
      });
      // Without a frame menu this always falls to the first template.
      return by_menu != all.end() ? *by_menu : all.front();
    }
    left = std::move(narrowed);
  }
  // Several still left after all five steps: the first in application order.
  return left.front();
}

}  // namespace docking
