// The private clipboard format: put beside the picture by Copy, it tells a
// later Paste that the clipboard still holds this program's last copy.
#pragma once

inline constexpr char kPrivateClipboardMime[] = "application/x-zembrax-image";
