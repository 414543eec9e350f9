// The Win32 subset the program uses, on the host seam (platform/host/host.h).
//
// One window, one thread, one message queue. Host events become messages when the
// queue is looked at (PeekMessageA), in the order the host reported them. What is
// emulated: the window procedure and DefWindowProcA's close sequence (Alt+F4 →
// WM_SYSCOMMAND/SC_CLOSE → WM_CLOSE → DestroyWindow → WM_DESTROY), the quit message,
// the cursor counter of ShowCursor, the multimedia timer. Cursor positions are in
// back-buffer pixels of the device's window, whatever the window's size.
#pragma once

#include <string>

#include "platform/win32/win32_types.h"

#define CALLBACK
#define WINAPI

// --- messages ---
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr WPARAM SC_CLOSE = 0xF060;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// --- virtual keys ---
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_ADD = 0x6B;       // keypad +
constexpr int VK_SUBTRACT = 0x6D;  // keypad -
constexpr int VK_F4 = 0x73;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_OEM_PLUS = 0xBB;  // the main keyboard's + (= unshifted)
constexpr int VK_OEM_MINUS = 0xBD;

// Bits of a key message's lParam: 29, Alt was down; 30, the key was already down (an
// auto-repeat, or any key-up); 31, the key is being released.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM{1} << 29;
constexpr LPARAM KF_REPEAT_BIT = LPARAM{1} << 30;

// --- window class and styles ---
constexpr UINT CS_CLASSDC = 0x0040;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr int GWL_STYLE = -16;

// --- SetWindowPos ---
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_FRAMECHANGED = 0x0020;

// --- message boxes ---
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr int IDOK = 1;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HMENU__;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HBRUSH = HBRUSH__*;
using HMENU = HMENU__*;
using ATOM = WORD;

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) | static_cast<DWORD>(low & 0xFFFF));
}

HINSTANCE GetModuleHandleA(LPCSTR moduleName);
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Creates the one window: registers the class's procedure, opens the host's window with
// a drawable area of width × height (shown at once) and sends WM_CREATE. Null when the
// class is unknown or the host cannot open a window.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
// GWL_STYLE only: the style the window was created with or last given; 0 otherwise.
LONG GetWindowLongA(HWND window, int index);
// GWL_STYLE only: stores the style (it takes effect with SetWindowPos and
// SWP_FRAMECHANGED) and returns the one before; 0 for any other index.
LONG SetWindowLongA(HWND window, int index, LONG value);
// Only the frame change is emulated: with SWP_FRAMECHANGED a WS_POPUP window becomes a
// borderless window covering the display (whatever the size given) and any other
// style a framed window of its earlier size. Position, size and order are not moved.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Never waits. Only a null window filter and the range 0..0 are supported.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Returns 0 for WM_QUIT, 1 otherwise; waits (polling the host) when the queue is empty.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

// Milliseconds from the host clock, wrapping after 2^32.
DWORD timeGetTime();

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Adds (TRUE) or subtracts 1 from the display counter and returns the new count; the
// system cursor shows while the count is at least 0 (it starts at 0).
int ShowCursor(BOOL show);
// A modal message box (live host), a line on standard error (offline host). Returns IDOK.
int MessageBoxA(HWND window, LPCSTR text, LPCSTR caption, UINT type);

namespace win32 {

// The title the window was created with ("" for none or an unknown handle).
std::string WindowTitle(HWND window);
// Forgets the window, the queue, the classes and the cursor counter: a fresh start for
// each test or run on a new host.
void ResetState();

}  // namespace win32
