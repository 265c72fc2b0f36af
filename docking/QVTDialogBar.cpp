/*
 * Turns a dialog template into a docked control bar. Both Create overloads record which template
 * was used and pass it to CreateIndirect. That method copies the template, strips its popup and
 * frame styles and creates the copy as a child dialog that becomes this bar's window. It then
 * fills the controls' initial items, joins the frame's dock site and shows or hides the bar. The
 * window's size at creation becomes the default and the horizontal, vertical and floating sizes.
 */
#include "docking/QVTDialogBar.h"

#include "docking/QVTControlBarInfo.h"
#include "platform/afx/FrameWnd.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace docking {

IMPLEMENT_DYNCREATE(QVTDialogBar, QVTControlBar)

QVTDialogBar::~QVTDialogBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL QVTDialogBar::Create(afx::CWnd* parent, UINT template_id, DWORD style, DWORD ex_style, UINT id) {
  m_nTemplateId = template_id;
  // Cleared so a bar made again from an id does not keep a name from an earlier Create.
  m_strTemplateName.clear();
  return CreateIndirect(parent, ui::FindDialogResource(template_id), style, ex_style, id);
}

BOOL QVTDialogBar::Create(afx::CWnd* parent, const char* template_name, DWORD style, DWORD ex_style, UINT id) {
  if (!template_name) return FALSE;
  // A named template leaves the id 0, which is what GetBarInfoExHook then saves.
  m_nTemplateId = 0;
  m_strTemplateName = template_name;
  return CreateIndirect(parent, ui::FindNamedDialogResource(template_name), style, ex_style, id);
}

BOOL QVTDialogBar::CreateIndirect(afx::CWnd* parent, const ui::DialogTemplate* dialog, DWORD style, DWORD ex_style,
                                  UINT id) {
  if (!parent || !dialog) return FALSE;
  m_dwStyle = style & afx::CBRS_ALL;
  m_dwExStyle = ex_style;
  // A derived bar may look at, change or refuse the window before the
  // dialog is made, as it may for any other bar.
  ui::CREATESTRUCT create;
  create.lpszClass = BarWindowClass();
  create.style = static_cast<ui::LONG>(style | ui::WS_CHILD);
  // A child window's control id travels in the menu field.
  create.hMenu = reinterpret_cast<ui::HMENU>(static_cast<ui::UINT_PTR>(id));
  create.hwndParent = parent->m_hWnd;
  if (!PreCreateWindow(create)) return FALSE;
  // The dialog as a captionless child of the frame, shown once it is set up.
  ui::DialogTemplate child = *dialog;
  // The controls' initial items are given once the dialog stands, where a
  // refusal can still undo the bar.
  for (ui::DialogItemTemplate& item : child.items) item.items.clear();
  // WS_VISIBLE is stripped as well; visibility comes from the style argument once setup has
  // succeeded.
  child.style = (child.style & ~(ui::WS_POPUP | ui::WS_CAPTION | ui::WS_VISIBLE | ui::WS_SYSMENU | ui::WS_THICKFRAME |
                                 ui::DS_MODALFRAME)) |
                ui::WS_CHILD | ui::WS_CLIPSIBLINGS;
  // The nearest frame window among the parent and its ancestors becomes the dock site, unless one
  // is set already.
  for (afx::CWnd* wnd = parent; wnd && !m_pDockSite; wnd = wnd->GetParent())
    if (wnd->IsKindOf(RUNTIME_CLASS(afx::CFrameWnd))) m_pDockSite = static_cast<afx::CFrameWnd*>(wnd);
  HookWindowCreate();
  const HWND hwnd = ui::CreateDialogIndirectParam(&child, parent->m_hWnd, nullptr, 0);
  UnhookWindowCreate();
  if (!hwnd) return FALSE;
  // Gives the dialog window the bar id that was asked for.
  ui::SetWindowLongPtr(hwnd, GWLP_ID, static_cast<ui::LONG_PTR>(id));
  RECT rect;
  GetWindowRect(&rect);
  m_sizeDefault = SIZE{rect.right - rect.left, rect.bottom - rect.top};
  if (!ExecuteDlgInit(*dialog)) {
    // Cleared before destroying so the failed bar is not left pointing at a frame it never joined.
    m_pDockSite = nullptr;
    DestroyWindow();
    return FALSE;
  }
  if (m_pDockSite) m_pDockSite->AddControlBar(this);
  RecordChildLayout();
  ui::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                       ((style & ui::WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_szFloat = m_szHorz = m_szVert = m_sizeDefault;
  return TRUE;
}

BOOL QVTDialogBar::ExecuteDlgInit(const ui::DialogTemplate& dialog) {
  for (const ui::DialogItemTemplate& item : dialog.items) {
    if (item.items.empty()) continue;
    const HWND control = ui::GetDlgItem(m_hWnd, item.id);
    if (!control) return FALSE;
    for (const std::string& entry : item.items) {
      // Each entry is added as a combo box string; either error answer fails the whole bar.
      const LRESULT answer = ui::SendMessage(control, ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LPARAM>(entry.c_str()));
      if (answer == ui::CB_ERR || answer == ui::CB_ERRSPACE) return FALSE;
    }
  }
  return TRUE;
}

SIZE QVTDialogBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  // Stretch is ignored; only the orientation picks between the two stored sizes.
  return horizontal ? m_szHorz : m_szVert;
}

void QVTDialogBar::OnUpdateCmdUI(afx::CCmdTarget* target, BOOL disable_if_no_handler) {
  UpdateDialogControls(target, disable_if_no_handler);
}

// 0 for a bar made from a named template.
void QVTDialogBar::GetBarInfoExHook(QVTControlBarInfo* info) { info->m_nResourceID = m_nTemplateId; }

}  // namespace docking
