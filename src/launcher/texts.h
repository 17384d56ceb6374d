#pragma once
// Every text the launcher shows, in code page 437. The list is its one place: the manual pages'
// test reads it, so a text added here must be named in the pages.
#include "dos/cp437_text.h"

#define ZMT_LAUNCHER_TEXTS(TEXT)                            \
  TEXT(kLoading, "Lade Datei...")                           \
  TEXT(kShellTitle, "PC-ZEITOMAT Version 1.00 ∙ DOS-Shell") \
  TEXT(kShellWayBack, "EXIT <EINGABE> = Zurück zu PC-ZEITOMAT")

namespace launcher::text {
ZMT_CP437_TEXT_TABLE(ZMT_LAUNCHER_TEXTS)
}  // namespace launcher::text
