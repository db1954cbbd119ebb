/*
 * Keeps a long text whole alongside the shortened form its one-line field shows, together with the
 * byte offset of the "…" cut. This lets typing in the field, and deletions across the cut, be
 * mapped back onto the whole text. show sets both states; edit and eraseHidden then work from them
 * and return the new whole text.
 */
#include "Orza/display/ShownTextEdit.h"

#include "GlazeCore/text/UnicodeText.h"
#include "Orza/display/TextDisplay.h"

#include <algorithm>

namespace Orza {

QString ShownTextEdit::show(const std::string& whole) {
    // As shownText() shows it, with where the cut is.
    m_shown = GlazeCore::UnicodeText::shortenedWithCut(whole, shownTextLimit);
    m_whole = whole;
    return QString::fromStdString(m_shown.text);
}

std::string ShownTextEdit::edit(const QString& typed, qsizetype cursor) {
    const std::string text = typed.toStdString();
    // The cursor is clamped to the field, then turned from UTF-16 units into a UTF-8 byte offset
    // by encoding the text before it. Example: "é" with the cursor at 1 gives 2.
    const auto at =
        std::size_t(QStringView(typed).left(std::clamp(cursor, qsizetype(0), typed.size())).toUtf8().size());
    m_whole = GlazeCore::UnicodeText::wholeAfterEdit(m_whole, m_shown, text, at);
    return m_whole;
}

std::optional<qsizetype> ShownTextEdit::cutInField() const {
    if (m_shown.cut == GlazeCore::UnicodeText::ShortenedText::shownWhole) return std::nullopt;
    // The cut is a byte offset into the UTF-8 shown text; decoding that prefix gives its length in
    // UTF-16 units.
    return QString::fromUtf8(m_shown.text.data(), qsizetype(m_shown.cut)).size();
}

std::string ShownTextEdit::eraseHidden(bool backward) {
    constexpr std::size_t ellipsis = std::string_view("\u2026").size();
    const std::size_t cut = m_shown.cut;
    if (cut == GlazeCore::UnicodeText::ShortenedText::shownWhole) return m_whole;
    // Worked through: a 3000-byte whole, cut at 500, shown as 500 + 3 + 499 bytes. That gives a
    // tail of 499, so the hidden middle runs from byte 500 to 2501.
    const std::size_t tail = m_shown.text.size() - cut - ellipsis;
    const std::size_t hiddenEnd = m_whole.size() - tail;
    const auto continuation = [this](std::size_t at) {
        // UTF-8 continuation bytes have the form 10xxxxxx.
        return (static_cast<unsigned char>(m_whole[at]) & 0xC0) == 0x80;
    };
    if (hiddenEnd <= cut) return m_whole;
    // One scalar: its lead byte and the continuation bytes after it.
    std::size_t from = cut;
    std::size_t to = cut + 1;
    // Backward starts at the last hidden byte and steps back to its lead byte. Forward starts at
    // the cut and spans the continuation bytes after it. Neither goes outside the hidden middle.
    if (backward) {
        from = hiddenEnd - 1;
        while (from > cut && continuation(from))
            --from;
        to = hiddenEnd;
    } else {
        while (to < hiddenEnd && continuation(to))
            ++to;
    }
    m_whole.erase(from, to - from);
    if (m_whole.size() == cut + tail) // the middle is gone: the field shows the text whole
        m_shown = {m_shown.text.substr(0, cut) + m_shown.text.substr(cut + ellipsis)};
    return m_whole;
}

bool ShownTextEdit::showing(const std::string& whole, const QString& fieldText) const {
    return whole == m_whole && fieldText.toStdString() == m_shown.text;
}

} // namespace Orza
