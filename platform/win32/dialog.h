// The Win32 modal-dialog subset the setup dialog uses: DialogBoxParamA with a dialog
// template from the program's resources, combo boxes, check boxes and EndDialog.
//
// One dialog at a time, on the main thread, before the program's window exists.
// The live host shows the dialog with GTK 3 (platform/win32/dialog_gtk.cpp); the
// offline host has no display, so a test plays the user (SetOfflineDialogUser). The
// dialog manager's keys are kept: Enter sends WM_COMMAND with IDOK, Escape sends
// WM_COMMAND with IDCANCEL, the close box (or Alt+F4) sends WM_CLOSE.
//
// Controls are addressed by their id through SendDlgItemMessageA and the check-box
// calls; there are no control window handles.
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// --- messages ---
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;

// --- control ids and notifications ---
constexpr int IDCANCEL = 2;
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_EDITCHANGE = 5;

// --- combo boxes ---
constexpr UINT CB_ADDSTRING = 0x0143;   // lParam: the text; returns the new entry's index
constexpr UINT CB_GETCURSEL = 0x0147;   // returns the selected index, or CB_ERR
constexpr UINT CB_SETCURSEL = 0x014E;   // wParam: the index (−1 clears); returns it, or CB_ERR
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr LRESULT CB_ERR = -1;

// --- check boxes ---
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

constexpr WORD LOWORD(WPARAM value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(WPARAM value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }

// A resource named by number, as Win32 passes it in a string pointer.
inline LPCSTR MAKEINTRESOURCEA(int id) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id & 0xFFFF)); }

void InitCommonControls();

// Shows dialog `templateName` (MAKEINTRESOURCEA(id)) modally and returns the value
// given to EndDialog; −1, with the reason on standard error, when the template is not
// among the resources or the dialog cannot be shown (no display; offline without a
// scripted user). The owner window must be null. `initParam` reaches WM_INITDIALOG.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam);
// Ends the dialog once its procedure returns; DialogBoxParamA returns `result`.
BOOL EndDialog(HWND dialog, INT_PTR result);

// Sends a control message (CB_*) to control `id` of the dialog. 0 for an unknown
// control or a message the control does not take.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
