// The document templates asked about: the main window's resource, the
// number of a template among those with its document string, and the
// template of a document, its frame and its view.
#include <gtest/gtest.h>

#include "docking/QVTDocTemplateUtils.h"
#include "docking/QVTMDIChildWnd.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;
using namespace afx;

// Each class is made creatable at run time so its RUNTIME_CLASS can be handed to a template;
// UtilsOtherView belongs to no template.
class UtilsLogDocument : public CDocument {
  DECLARE_DYNCREATE(UtilsLogDocument)
};
IMPLEMENT_DYNCREATE(UtilsLogDocument, CDocument)
class UtilsPlotDocument : public CDocument {
  DECLARE_DYNCREATE(UtilsPlotDocument)
};
IMPLEMENT_DYNCREATE(UtilsPlotDocument, CDocument)
class UtilsTextView : public CView {
  DECLARE_DYNCREATE(UtilsTextView)
};
IMPLEMENT_DYNCREATE(UtilsTextView, CView)
class UtilsGraphView : public CView {
  DECLARE_DYNCREATE(UtilsGraphView)
};
IMPLEMENT_DYNCREATE(UtilsGraphView, CView)
class UtilsOtherView : public CView {
  DECLARE_DYNCREATE(UtilsOtherView)
};
IMPLEMENT_DYNCREATE(UtilsOtherView, CView)

namespace {

// Each id names a document string; the first two share the document name Log, and kMainFrame only
// names a frame's string.
constexpr UINT kLogAsText = 61, kLogAsGraph = 62, kPlot = 63, kMainFrame = 64;

class QVTDocTemplateUtilsTest : public afx::test::AfxFixture {
 protected:
  // The text after the first newline of each string is what the docName lookups compare, so Log is
  // shared by two templates and Plot is held by one. Templates are added as log_text, log_graph,
  // plot, and that order fixes their numbers and which wins a tie.
  void SetUp() override {
    AfxFixture::SetUp();
    RegisterStringResource(kLogAsText, "\nLog\nLog");
    RegisterStringResource(kLogAsGraph, "\nLog\nLog");
    RegisterStringResource(kPlot, "\nPlot\nPlot");
    RegisterStringResource(kMainFrame, "Main");
    for (UINT id : {kLogAsText, kLogAsGraph, kPlot}) RegisterMenuResource(id, {{0, "&File", MF_POPUP, {{1, "&New", MF_STRING, {}}}}});
    log_text = new CMultiDocTemplate(kLogAsText, RUNTIME_CLASS(UtilsLogDocument), RUNTIME_CLASS(QVTMDIChildWnd),
                                     RUNTIME_CLASS(UtilsTextView));
    log_graph = new CMultiDocTemplate(kLogAsGraph, RUNTIME_CLASS(UtilsLogDocument), RUNTIME_CLASS(QVTMDIChildWnd),
                                      RUNTIME_CLASS(UtilsGraphView));
    plot = new CMultiDocTemplate(kPlot, RUNTIME_CLASS(UtilsPlotDocument), RUNTIME_CLASS(QVTMDIChildWnd),
                                 RUNTIME_CLASS(UtilsGraphView));
    for (CDocTemplate* t : {static_cast<CDocTemplate*>(log_text), static_cast<CDocTemplate*>(log_graph),
                            static_cast<CDocTemplate*>(plot)})
      app.AddDocTemplate(t);
  }

  CWinApp app{"Templates"};
  CMultiDocTemplate* log_text = nullptr;
  CMultiDocTemplate* log_graph = nullptr;
  CMultiDocTemplate* plot = nullptr;
};

// Before any main window the answer is 0; once a frame loaded from kMainFrame becomes m_pMainWnd
// the answer is kMainFrame, and it is 0 again after that window is destroyed.
TEST_F(QVTDocTemplateUtilsTest, TheMainWindowsResourceIsTheOneItWasLoadedWith) {
  EXPECT_EQ(QVTDocTemplateUtils::GetMainFrameResourceId(), 0u);
  auto* main = new CFrameWnd;
  ASSERT_TRUE(main->LoadFrame(kMainFrame, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = main;
  EXPECT_EQ(QVTDocTemplateUtils::GetMainFrameResourceId(), kMainFrame);
  main->DestroyWindow();
  EXPECT_EQ(QVTDocTemplateUtils::GetMainFrameResourceId(), 0u);
}

// Numbers count from 1 among templates sharing a document string, in the order they were added:
// log_graph is the second Log, plot the only Plot, and a null template gets 0.
TEST_F(QVTDocTemplateUtilsTest, TemplatesSharingADocumentStringAreNumberedInOrder) {
  EXPECT_EQ(QVTDocTemplateUtils::GetAllTemplates().size(), 3u);
  EXPECT_EQ(QVTDocTemplateUtils::CountTemplatesWithDocString("Log", CDocTemplate::docName), 2);
  EXPECT_EQ(QVTDocTemplateUtils::CountTemplatesWithDocString("Plot", CDocTemplate::docName), 1);
  EXPECT_EQ(QVTDocTemplateUtils::GetTemplateNumber(log_text, CDocTemplate::docName), 1);
  EXPECT_EQ(QVTDocTemplateUtils::GetTemplateNumber(log_graph, CDocTemplate::docName), 2);
  EXPECT_EQ(QVTDocTemplateUtils::GetTemplateNumber(plot, CDocTemplate::docName), 1);
  EXPECT_EQ(QVTDocTemplateUtils::GetTemplateNumber(nullptr, CDocTemplate::docName), 0);
}

// The document's class keeps its templates, the view's class narrows them further, and the first
// survivor in added order wins. For a graph view alone, log_graph and plot remain and log_graph
// came first; when the view fits none of the log's templates, the first log template stands.
TEST_F(QVTDocTemplateUtilsTest, ATemplateIsFoundByItsDocumentFrameAndView) {
  UtilsLogDocument log;
  UtilsPlotDocument graph;
  UtilsTextView text_view;
  UtilsGraphView graph_view;
  UtilsOtherView other_view;
  struct Case {
    const char* what;
    const CDocument* document;
    const CView* view;
    CDocTemplate* expected;
  };
  const Case cases[] = {
      {"the plot document's class alone", &graph, nullptr, plot},
      {"a log shown as text", &log, &text_view, log_text},
      {"a log shown as a graph", &log, &graph_view, log_graph},
      {"a graph view alone leaves two: the first", nullptr, &graph_view, log_graph},
      {"a log in a view of no template: none left, the first", &log, &other_view, log_text},
      {"nothing to go by", nullptr, nullptr, log_text},
  };
  // No frame is given in any case, so only the document and the view decide.
  for (const Case& c : cases) EXPECT_EQ(QVTDocTemplateUtils::FindTemplate(c.document, nullptr, c.view), c.expected) << c.what;
}

}  // namespace
}  // namespace docking::test
