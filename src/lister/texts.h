/*
 * Holds the lister's wording as one macro list of name and text pairs, which the table at the end
 * turns into the constants the drawing and dialog code uses, such as text::kTitle. Pieces are
 * joined around a value at run time: "Drucker (" and ") nicht betriebsbereit !" enclose a port
 * such as LPT1. A piece before a number ends without a blank because the number's text brings its
 * own, while the piece after it begins with one.
 */
#pragma once
// Every text the lister shows, in code page 437. The list is its one place: the manual pages'
// test reads it, so a text added here must be named in the pages.
#include "dos/cp437_text.h"

// Texts that a number, a port or a file name completes are in pieces, as they are written.
#define ZMT_LISTER_TEXTS(TEXT)                                                             \
  TEXT(kTitle, " PC-ZEITOMAT 1.00 ∙ Dateilister │")                                        \
  TEXT(kBannerName, "  PC-ZEITOMAT 1.00   ")                                               \
  TEXT(kBanner, "Dateilister - Anzeige von Textdateien")                                   \
  TEXT(kButtons,                                                                           \
       " [ESC]  [D]ruck  [S]uche [W]eiter  [←] [→]  [↑] [↓] [BLD↑] [BLD↓] [POS1] [ENDE] ") \
  TEXT(kBoxCharacters, "┌─┐│ │└─┘")                                                        \
  TEXT(kDialogBoxCharacters, "┌─╖│ ║╘═╝") /* the doubled edges are its shadow */           \
  TEXT(kLoading, "Die Datei wird geladen !")                                               \
  TEXT(kPleaseWait, "Bitte warten...")                                                     \
  TEXT(kEscapeOption, "Optionen:    [ESC]")                                                \
  TEXT(kRetryOption, "    [W]iederholen")                                                  \
  TEXT(kExitQuestion, "Wollen Sie die Ausführung des Dateilisters beenden ?")              \
  TEXT(kExitOptions, "Optionen:    [J]a    [N]ein")                                        \
  TEXT(kSearchPrompt, "Bitte geben Sie den Suchtext ein (max. 60 Zeichen) !")              \
  TEXT(kSearchingFrom, "Die Datei wird ab Zeile")                                          \
  TEXT(kSearchingTail, " durchsucht; bitte warten Sie !")                                  \
  TEXT(kNotFoundFrom, "Gesuchter Text ab Zeile")                                           \
  TEXT(kNotFoundTail, " nicht gefunden !")                                                 \
  TEXT(kDeviceQuestion, "Bitte wählen Sie das Ausgabegerät !")                             \
  TEXT(kDeviceOptions, "    LPT[1]    LPT[2]    LPT[3]")                                   \
  TEXT(kPrinting, "Die geladene Datei wird ausgedruckt...")                                \
  TEXT(kPrinterOffLineFrom, "Drucker (")                                                   \
  TEXT(kPrinterOffLineTail, ") nicht betriebsbereit !")                                    \
  TEXT(kPrinterFault, "Druckerfehlfunktion oder fehlendes Papier !")                       \
  TEXT(kNoPortFrom, "Schnittstelle ")                                                      \
  TEXT(kNoPortTail, " nicht vorhanden !")                                                  \
  TEXT(kPrinterErrorFrom, "Der Druckerfehler")                                             \
  TEXT(kErrorTail, " ist aufgetreten.")                                                    \
  TEXT(kBadFileName, "Ungültiger Dateiname oder Datei nicht gefunden !")                   \
  TEXT(kEmptyFile, "0-Byte-Datei; Programm abgebrochen !")                                 \
  TEXT(kTooManyLines, "Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !")        \
  TEXT(kAccessRefused, "Zugriff auf Datenträger/Pfad verweigert !")                        \
  TEXT(kGlobalErrorFrom, "Der globale Fehler")

namespace lister::text {
// Some widths are relied on elsewhere, counted in code page 437 characters. kTitle has 33, which
// TitleLine fills up to 80; kButtons has exactly 80, as DrawBottomRow adds no padding. DrawBox
// picks from the box sets by position: three characters for the top edge, three for the sides and
// the inside, three for the bottom edge. kEscapeOption and kDeviceOptions together must keep
// LPT[1] in columns 32 to 37 and the next two each 10 further right, where kDeviceZones expects
// the clicks.
ZMT_CP437_TEXT_TABLE(ZMT_LISTER_TEXTS)
}  // namespace lister::text
