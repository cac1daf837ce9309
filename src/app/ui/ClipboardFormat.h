// The MIME type that marks a picture on the clipboard as this program's copy.
#pragma once

inline constexpr char kPrivateClipboardMime[] = "application/x-zembrax-image";
