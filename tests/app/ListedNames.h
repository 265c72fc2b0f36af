// What a file list shows the user: every name, and the selected ones, in
// the list's order.
#pragma once

#include <string>
#include <vector>

class CFileListBox;

namespace apptest {

std::vector<std::string> ShownNames(CFileListBox& list);
std::vector<std::string> SelectedNames(CFileListBox& list);

}  // namespace apptest
