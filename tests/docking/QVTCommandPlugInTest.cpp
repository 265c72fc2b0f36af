// The frames' command plug-in: made by class name with its settings key,
// it sees every command before the frame (and, in the MDI frame, before
// the active document frame and its view); what it takes goes no further.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docking/QVTCommandPlugIn.h"
#include "docking/QVTFrameWnd.h"
#include "docking/QVTMDIChildWnd.h"
#include "docking/QVTMDIFrameWnd.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Document.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/ui/Resources.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;
using namespace afx;

namespace {

// Each id tests one routing case in ExpectRouting; the frames and the view handle every id except
// kPlugInOnly, so that one can reach only the plug-in.
constexpr UINT kPlugInOnly = 41001;  // only the plug-in has a handler
constexpr UINT kTaken = 41002;       // the plug-in takes it before the others
constexpr UINT kPassedOn = 41003;    // the plug-in sees it and lets it go on
constexpr UINT kOthersOnly = 41004;  // the plug-in has no handler
constexpr UINT kDisabled = 41005;    // the plug-in's update disables it, the others' enable it
// Shared ids for a string resource and a menu resource, both registered in SetUp: kFrameMenu is
// loaded by LoadFrame, kDocumentMenu by the document template.
constexpr UINT kFrameMenu = 71, kDocumentMenu = 72;

// Names of the handlers that ran, in the order they ran. Every recording handler appends here, and
// it is cleared before each command so a check sees only that command's record.
std::vector<std::string> handled;

}  // namespace

// A plug-in whose handlers record "plug-in". ON_COMMAND handlers end the routing. OnPassedOn is an
// ON_COMMAND_EX handler whose FALSE lets the frame or view run after it.
class RecordingCommandPlugIn : public QVTCommandPlugIn {
  DECLARE_DYNCREATE(RecordingCommandPlugIn)
 public:
  void OnPlugInOnly() { handled.push_back("plug-in"); }
  void OnTaken() { handled.push_back("plug-in"); }
  BOOL OnPassedOn(UINT) {
    handled.push_back("plug-in");
    return FALSE;
  }
  // The frames and view enable kDisabled in their update handlers; the routing tests expect this
  // disabling to win, so the command never runs.
  void OnUpdateDisabled(CCmdUI* item) { item->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RecordingCommandPlugIn, QVTCommandPlugIn)
BEGIN_MESSAGE_MAP(RecordingCommandPlugIn, QVTCommandPlugIn)
  ON_COMMAND(kPlugInOnly, OnPlugInOnly)
  ON_COMMAND(kTaken, OnTaken)
  ON_COMMAND_EX(kPassedOn, OnPassedOn)
  ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
END_MESSAGE_MAP()

class RefusingCommandPlugIn : public QVTCommandPlugIn {
  DECLARE_DYNCREATE(RefusingCommandPlugIn)
 public:
  // Refusing to attach should make CreateCommandPlugIn return null and leave the frame without a
  // plug-in.
  BOOL Attach(CFrameWnd*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(RefusingCommandPlugIn, QVTCommandPlugIn)

class NotACommandPlugIn : public CCmdTarget {
  // Creatable by class name but not a QVTCommandPlugIn, so the frame is expected to refuse it.
  DECLARE_DYNCREATE(NotACommandPlugIn)
};
IMPLEMENT_DYNCREATE(NotACommandPlugIn, CCmdTarget)

// Handlers for every command, in the frames and in the document's view.
#define RECORDING_HANDLERS(who)                       \
  void OnTaken() { handled.push_back(who); }         \
  void OnPassedOn() { handled.push_back(who); }      \
  void OnOthersOnly() { handled.push_back(who); }    \
  void OnDisabled() { handled.push_back(who); }      \
  void OnUpdateDisabled(CCmdUI* item) { item->Enable(TRUE); }
#define RECORDING_ENTRIES()                \
  ON_COMMAND(kTaken, OnTaken)              \
  ON_COMMAND(kPassedOn, OnPassedOn)        \
  ON_COMMAND(kOthersOnly, OnOthersOnly)    \
  ON_COMMAND(kDisabled, OnDisabled)        \
  ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)

class PlugInSdiFrame : public QVTFrameWnd {
  // The frame's handlers record "frame" and run only for what the plug-in leaves unhandled or
  // passes on.
  DECLARE_DYNCREATE(PlugInSdiFrame)
 public:
  RECORDING_HANDLERS("frame")
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PlugInSdiFrame, QVTFrameWnd)
BEGIN_MESSAGE_MAP(PlugInSdiFrame, QVTFrameWnd)
  RECORDING_ENTRIES()
END_MESSAGE_MAP()

class PlugInMdiFrame : public QVTMDIFrameWnd {
  DECLARE_DYNCREATE(PlugInMdiFrame)
 public:
  RECORDING_HANDLERS("frame")
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PlugInMdiFrame, QVTMDIFrameWnd)
BEGIN_MESSAGE_MAP(PlugInMdiFrame, QVTMDIFrameWnd)
  RECORDING_ENTRIES()
END_MESSAGE_MAP()

class PlugInDocument : public CDocument {
  DECLARE_DYNCREATE(PlugInDocument)
};
IMPLEMENT_DYNCREATE(PlugInDocument, CDocument)

class PlugInView : public CView {
  DECLARE_DYNCREATE(PlugInView)
 public:
  // With an active MDI child, this view answers ahead of the MDI frame, so the frame's handlers
  // record nothing.
  RECORDING_HANDLERS("view")
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PlugInView, CView)
BEGIN_MESSAGE_MAP(PlugInView, CView)
  RECORDING_ENTRIES()
END_MESSAGE_MAP()

namespace {

// SetUp registers the resources that LoadFrame and the document template load; TearDown destroys
// whatever frame a test left as the main window.
class QVTCommandPlugInTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    handled.clear();
    RegisterStringResource(kFrameMenu, "Plug-ins");
    RegisterStringResource(kDocumentMenu, "\nDoc\nDoc");
    RegisterMenuResource(kFrameMenu, {{0, "&File", MF_POPUP, {{kOthersOnly, "&Other", MF_STRING, {}}}}});
    RegisterMenuResource(kDocumentMenu, {{0, "&File", MF_POPUP, {{kOthersOnly, "&Other", MF_STRING, {}}}}});
  }
  void TearDown() override {
    // Destroyed here and the pointer cleared before the fixture's own teardown runs.
    if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxFixture::TearDown();
  }
  // Sends each command and compares who handled it, in order.
  static void ExpectRouting(CFrameWnd* frame, const std::vector<std::string>& others) {
    struct Case {
      UINT id;
      std::vector<std::string> expected;
    };
    // For example, with others {"frame"}, kPassedOn expects {"plug-in", "frame"}: the plug-in
    // records first, returns FALSE, and the frame runs next.
    std::vector<std::string> passed{"plug-in"};
    passed.insert(passed.end(), others.begin(), others.end());
    const Case cases[] = {
        {kPlugInOnly, {"plug-in"}},
        {kTaken, {"plug-in"}},
        {kPassedOn, passed},
        {kOthersOnly, others},
        {kDisabled, {}},  // the plug-in's update disables it: it does not run
    };
    for (const Case& c : cases) {
      handled.clear();
      // SendMessage routes the command before it returns, so handled is complete when it is
      // compared.
      frame->SendMessage(WM_COMMAND, c.id, 0);
      EXPECT_EQ(handled, c.expected) << c.id;
    }
  }
  // Runs only the update handlers. FALSE means a command with no update handler is not disabled.
  // Returns whether the command ended up enabled.
  static BOOL EnabledByUpdate(CFrameWnd* frame, UINT id) {
    CTestCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame, FALSE);
    return state.m_bEnabled;
  }

  CWinApp app{"Plug-ins"};
};

TEST_F(QVTCommandPlugInTest, TheFramesPlugInSeesEveryCommandFirst) {
  auto* frame = new PlugInSdiFrame;
  ASSERT_TRUE(frame->LoadFrame(kFrameMenu, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  int data = 7;
  // The registry root is not passed here; it defaults to HKEY_CURRENT_USER, as checked below, and
  // the data pointer comes back as given.
  QVTCommandPlugIn* plug_in =
      frame->CreateCommandPlugIn("Vendor\\Program", "Commands", RUNTIME_CLASS(RecordingCommandPlugIn), &data);
  ASSERT_TRUE(plug_in);
  EXPECT_EQ(frame->GetCommandPlugIn(), plug_in);
  EXPECT_EQ(plug_in->GetFrame(), frame);
  EXPECT_EQ(plug_in->GetKey(), "Vendor\\Program");
  EXPECT_EQ(plug_in->GetSection(), "Commands");
  EXPECT_EQ(plug_in->GetRoot(), sys::HKEY_CURRENT_USER);
  EXPECT_EQ(plug_in->GetData(), &data);
  ExpectRouting(frame, {"frame"});
  EXPECT_FALSE(EnabledByUpdate(frame, kDisabled));  // the plug-in's update wins

  // Classes that give no plug-in leave the frame without one.
  for (const CRuntimeClass* no_plug_in : {static_cast<const CRuntimeClass*>(nullptr),
                                          RUNTIME_CLASS(RefusingCommandPlugIn), RUNTIME_CLASS(NotACommandPlugIn)}) {
    // Each failed creation also drops the plug-in made earlier, which is why GetCommandPlugIn
    // reports none afterwards.
    EXPECT_EQ(frame->CreateCommandPlugIn("k", "s", no_plug_in, nullptr), nullptr);
    EXPECT_EQ(frame->GetCommandPlugIn(), nullptr);
  }
  // With no plug-in, kTaken reaches the frame alone, and the frame's update handler leaves
  // kDisabled enabled.
  handled.clear();
  frame->SendMessage(WM_COMMAND, kTaken, 0);
  EXPECT_EQ(handled, (std::vector<std::string>{"frame"}));
  EXPECT_TRUE(EnabledByUpdate(frame, kDisabled));
}

TEST_F(QVTCommandPlugInTest, TheMDIFramesPlugInComesBeforeTheActiveDocumentsView) {
  // OpenDocumentFile creates the child frame and the view from these classes; AddDocTemplate hands
  // the template to the app.
  auto* doc_template = new CMultiDocTemplate(kDocumentMenu, RUNTIME_CLASS(PlugInDocument),
                                             RUNTIME_CLASS(QVTMDIChildWnd), RUNTIME_CLASS(PlugInView));
  app.AddDocTemplate(doc_template);
  auto* frame = new PlugInMdiFrame;
  ASSERT_TRUE(frame->LoadFrame(kFrameMenu, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  ASSERT_TRUE(frame->CreateCommandPlugIn("Vendor\\Program", "Commands", RUNTIME_CLASS(RecordingCommandPlugIn), nullptr));
  // With no document open, the MDI frame's handlers come right after the plug-in.
  ExpectRouting(frame, {"frame"});
  ASSERT_TRUE(doc_template->OpenDocumentFile(nullptr));
  ASSERT_TRUE(frame->MDIGetActive());
  // The active child's view now takes the place of the frame in the order.
  ExpectRouting(frame, {"view"});
  // The plug-in's update still wins over the view's.
  EXPECT_FALSE(EnabledByUpdate(frame, kDisabled));
}

}  // namespace
}  // namespace docking::test
