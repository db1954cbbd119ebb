#include "Orza/platform/ClipboardOffer.h"

#include "Orza/platform/SelectionTargets.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace Orza {

namespace {

/// How long a worker waits for the clipboard's owner, as long as Qt would wait for it.
constexpr std::chrono::milliseconds ownerWait{5'000};

} // namespace

ClipboardOffer& ClipboardOffer::instance() {
    static QPointer<ClipboardOffer> made;
    if (!made) made = new ClipboardOffer(QGuiApplication::clipboard());
    return *made;
}

ClipboardOffer::ClipboardOffer(QClipboard* clipboard) : QObject(clipboard), m_clipboard(clipboard) {
    connect(clipboard, &QClipboard::changed, this, &ClipboardOffer::forget);
    askSoon();
}

ClipboardOffer::~ClipboardOffer() {
    m_closing = true;
    m_askers.waitForDone();
}

void ClipboardOffer::forget(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard) return;
    m_offersText.reset();
    ++m_question;
    m_asking = false;
    askSoon();
    emit changed();
}

bool ClipboardOffer::offersText() {
    if (m_offersText) return *m_offersText;
    askSoon();
    return true;
}

void ClipboardOffer::askSoon() {
    // Never inside the reaction to a focus change, a key or the clipboard's own signal: after it.
    if (m_asking) return;
    m_asking = true;
    QMetaObject::invokeMethod(
        this, [this, question = m_question.load()] { ask(question); }, Qt::QueuedConnection);
}

void ClipboardOffer::ask(unsigned question) {
    if (question != m_question) return;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !m_clipboard->ownsClipboard()) {
        m_askers.start([this, question] {
            const auto offers = SelectionTargets::offersText(
                "CLIPBOARD", ownerWait, [this, question] { return m_closing || question != m_question; });
            QMetaObject::invokeMethod(
                this, [this, question, offers] { answered(question, offers); }, Qt::QueuedConnection);
        });
        return;
    }
    // The application's own data, or formats the platform holds already.
    const QMimeData* data = m_clipboard->mimeData();
    answered(question, data && data->hasText());
}

void ClipboardOffer::answered(unsigned question, std::optional<bool> offers) {
    if (question != m_question) return;
    m_asking = false;
    // No answer changes nothing shown: Paste stays offered, and the next call asks again.
    if (!offers) return;
    m_offersText = offers;
    emit changed();
}

QString ClipboardOffer::textOf(const QMimeData* data) {
    if (!data) return {};
    const QStringList formats = data->formats();
    for (const QString& format : {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")})
        if (formats.contains(format)) return QString::fromUtf8(data->data(format));
    if (!formats.contains(QStringLiteral("text/uri-list"))) return {};
    QStringList urls;
    for (const QUrl& url : data->urls())
        urls.append(url.toDisplayString());
    return urls.join(QLatin1Char('\n'));
}

} // namespace Orza
