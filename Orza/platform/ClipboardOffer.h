#pragma once

#include <QClipboard>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <optional>

class QMimeData;

namespace Orza {

/**
 * Whether the desktop's clipboard offers text, for Paste's state, which is wanted at every focus, key and
 * selection change. Nothing here waits on the clipboard's owner: another program may hold millions of characters
 * or never answer. The formats are asked once each time the clipboard changes, after the change, never while a
 * click or a key is handled: on X11, where asking means waiting for the owner, on a worker thread over a
 * connection of its own; elsewhere, and when the clipboard is this application's, they are at hand.
 */
class ClipboardOffer final : public QObject {
    Q_OBJECT
public:
    /// The one for this application, made on first use and kept with its clipboard.
    static ClipboardOffer& instance();
    ~ClipboardOffer() override;

    /// False once the clipboard said it holds no text. True while its answer is awaited, and when none came (it is
    /// asked again on the next call): a paste then asks for the text itself, and one that gets none does nothing.
    bool offersText();

    /// The text `data` holds (the clipboard's, the selection's or a drop's); empty when it holds none. Its formats
    /// are asked once and one of them fetched once, so an owner that never answers is waited for once, not for
    /// every format QMimeData::text() tries.
    static QString textOf(const QMimeData* data);

signals:
    /// The clipboard's offer may have changed; offersText() tells it.
    void changed();

private:
    explicit ClipboardOffer(QClipboard* clipboard);
    void forget(QClipboard::Mode mode);
    void askSoon();
    void ask(unsigned question);
    void answered(unsigned question, std::optional<bool> offers);

    QClipboard* m_clipboard;
    std::optional<bool> m_offersText;
    bool m_asking = false;
    // Which clipboard a question was about: an answer about one replaced since is dropped, and its worker stops.
    std::atomic<unsigned> m_question = 0;
    std::atomic<bool> m_closing = false;
    QThreadPool m_askers;
};

} // namespace Orza
