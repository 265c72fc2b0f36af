/*
 * Reads a file list box's item texts in index order, either all of them or only the selected ones,
 * through one shared loop.
 */
#include "tests/app/ListedNames.h"

#include "app/desktop/FileListBox.h"

namespace apptest {

namespace {

std::vector<std::string> Names(CFileListBox& list, bool selected_only) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    // A GetSel result of zero or below counts as not selected.
    if (selected_only && list.GetSel(i) <= 0) continue;
    std::string text;
    list.GetText(i, text);
    names.push_back(text);
  }
  return names;
}

}  // namespace

std::vector<std::string> ShownNames(CFileListBox& list) { return Names(list, false); }

std::vector<std::string> SelectedNames(CFileListBox& list) { return Names(list, true); }

}  // namespace apptest
