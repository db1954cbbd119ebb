#pragma once

#include <QClipboard>

#include <cstddef>

class QLineEdit;

namespace Orza::OneLineText {

/// The most characters a one-line field takes by typing or pasting. A line field lays its whole text out at every
/// keystroke, so a much longer one would stop the window; a book's longer text is shown by its ends
/// (ShownTextEdit) and kept whole.
inline constexpr std::size_t maxCharacters = 10'000;

/// The rule of every one-line field that holds a book's text: what is pasted or typed is kept whole up to
/// maxCharacters, and a paste or key past them is refused whole, with a word under the field. Qt's own limit
/// would cut a paste at 32,767 characters and drop keys after it without one. The word goes once an edit is taken.
void keepWhole(QLineEdit* field);

/// Pastes the clipboard's text (or the selection's) into `field` at its cursor, over its selection, fetching it
/// once. A paste of no text leaves the field as it was; one past the limit of a field that keeps its text whole is
/// refused before any of it is put in the field, where Qt's own paste would build the whole text and an undo
/// record for each of its characters before the field's rule could refuse it.
void paste(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

} // namespace Orza::OneLineText
