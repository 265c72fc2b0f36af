// QVTDocTemplateUtils: questions about the application's document
// templates, asked without keeping anything: which resource the main
// window was loaded with (the menu that stands for frames loaded with a
// resource of their own that has no menu, such as the frames of bars
// floating in an MDI client), how templates that share a document string
// are told apart, and which template a document's frame and view belong
// to.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/DocTemplate.h"

namespace afx {
class CDocument;
class CFrameWnd;
class CView;
}  // namespace afx

namespace docking {

class QVTDocTemplateUtils {
 public:
  // The resource id the application's main frame was loaded with; 0
  // without an application or a main frame.
  static ui::UINT GetMainFrameResourceId();
  // The templates in the order the application was given them.
  static std::vector<afx::CDocTemplate*> GetAllTemplates();
  // How many templates have `text` as their document string `index`.
  static int CountTemplatesWithDocString(const std::string& text, afx::CDocTemplate::DocStringIndex index);
  // 1 for the first of the templates that share the document string
  // `index` of `doc_template`, 2 for the second...; 0 for a template the
  // application does not have.
  static int GetTemplateNumber(const afx::CDocTemplate* doc_template, afx::CDocTemplate::DocStringIndex index);
  // The template of a document shown in `frame` by `view` (any may be
  // null): the templates are narrowed by the classes of the document, the
  // frame and the view, then by the frame's menu, then by the document
  // itself; a step that leaves one template ends the search with it. When
  // a step leaves none, the template whose menu is the frame's is taken,
  // else the first template. Null when the application has no template.
  static afx::CDocTemplate* FindTemplate(const afx::CDocument* document, const afx::CFrameWnd* frame,
                                         const afx::CView* view);
};

}  // namespace docking
