// Resource and control ids, shared by the resource script and the program.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_PATCH_DIALOG 102

#define IDC_INSTALL_PATH 1000
#define IDC_PROGRESS 1001
#define IDC_INSTALL 1002
#define IDC_CANCEL_PATCH 1003
#define IDC_BROWSE 1004
#define IDC_PROMPT 1005
