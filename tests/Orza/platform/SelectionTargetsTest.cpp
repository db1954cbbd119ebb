/*
 * Tests Orza::SelectionTargets::offersText against a real X server rather than a fake.
 * initTestCase starts a private Xvfb and points DISPLAY at it, so each Owner and the code under
 * test meet on that display. For each data row, an Owner may take the CLIPBOARD selection and
 * answer TARGETS requests from a background thread. offersText is then asked with a timeout, and
 * its optional answer is compared as 1, 0 or -1.
 */
#include "Orza/platform/SelectionTargets.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

/// Another program holding the clipboard: it answers a request for its targets with `targets`, or never when
/// there are none.
struct Owner {
    // xcb_connect with a null name reads DISPLAY, so an Owner must be built only after
    // initTestCase has set it.
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    std::atomic<bool> stop = false;
    std::thread answering;

    explicit Owner(const QStringList& targets) {
        const auto atom = [this](const QString& name) {
            const QByteArray text = name.toLatin1();
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, text.size(), text), nullptr),
                &std::free);
            // The reply is waited for even for STRING, so every call is a full round trip to the
            // server.
            return name == QLatin1String("STRING") ? xcb_atom_t(XCB_ATOM_STRING) : reply->atom;
        };
        // An unmapped 1x1 input-only window serves only as the selection's owner and as the
        // address that requests reach.
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, 0, window, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0, 0,
                          1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0, nullptr);
        std::vector<xcb_atom_t> offered;
        // TARGETS always comes first; a row of {"STRING"} offers [TARGETS, STRING].
        for (const QString& target : QStringList{"TARGETS"} + targets)
            offered.push_back(atom(target));
        xcb_set_selection_owner(connection, window, atom(QStringLiteral("CLIPBOARD")), XCB_CURRENT_TIME);
        atom(QStringLiteral("CLIPBOARD")); // a round trip: owned before anyone asks
        // With no targets, `answers` is false, so requests are read and freed but never answered;
        // this is the "silent" row.
        answering = std::thread([this, offered, answers = !targets.isEmpty()] {
            // The 20 ms poll timeout bounds how long the destructor's `stop` waits to be seen, and
            // the inner loop drains every queued event before waiting again.
            for (pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0}; !stop; poll(&ready, 1, 20))
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    const auto* asked = reinterpret_cast<const xcb_selection_request_event_t*>(event);
                    // Masking with 0x7f drops the bit that marks events delivered through
                    // SendEvent.
                    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST && answers) {
                        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, asked->requestor, asked->property,
                                            XCB_ATOM_ATOM, 32, uint32_t(offered.size()), offered.data());
                        // A notify that names the property tells the requestor the list is written
                        // there.
                        const xcb_selection_notify_event_t notify{
                            XCB_SELECTION_NOTIFY, 0, 0, asked->time, asked->requestor, asked->selection, asked->target,
                            asked->property};
                        xcb_send_event(connection, 0, asked->requestor, 0, reinterpret_cast<const char*>(&notify));
                        xcb_flush(connection);
                    }
                    std::free(event);
                }
        });
    }
    // The thread is stopped and joined before the connection it uses is closed.
    ~Owner() {
        stop = true;
        answering.join();
        xcb_disconnect(connection);
    }
};

} // namespace

class SelectionTargetsTest : public QObject {
    Q_OBJECT
    QProcess m_display;
private slots:
    void initTestCase() {
        // A display of the suite's own (the suites run offscreen), on the first free number, which it says; it stays
        // as it is when the last program leaves it.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) QSKIP("Xvfb is not installed");
        // With -displayfd 1, Xvfb picks a free display and writes its number to its standard
        // output, which QProcess reads.
        m_display.start(QStringLiteral("Xvfb"), QStringList{"-displayfd", "1", "-noreset", "-nolisten", "tcp"});
        QVERIFY(m_display.waitForReadyRead(20'000));
        // trimmed drops the newline, so "1\n" gives DISPLAY ":1".
        qputenv("DISPLAY", ":" + m_display.readLine().trimmed());
    }

    void cleanupTestCase() {
        m_display.terminate(); // it takes its lock and socket with it
        m_display.waitForFinished();
    }

    // What the owner's list of targets tells; an owner that never answers gives no answer.
    void offersText_data() {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QStringList>("targets"); // none: it never answers
        QTest::addColumn<int>("told");            // 1 text, 0 none, -1 no answer
        QTest::newRow("UTF-8") << true << QStringList{"image/png", "UTF8_STRING"} << 1;
        QTest::newRow("Latin-1") << true << QStringList{"STRING"} << 1;
        QTest::newRow("MIME text") << true << QStringList{"text/plain;charset=utf-8"} << 1;
        QTest::newRow("files") << true << QStringList{"text/uri-list"} << 1;
        QTest::newRow("image") << true << QStringList{"image/png", "text/html"} << 0;
        // An owner that never answers gives no answer (-1), while "nobody" owning the clipboard
        // reads as no text (0).
        QTest::newRow("silent") << true << QStringList() << -1;
        QTest::newRow("nobody") << false << QStringList() << 0;
    }

    void offersText() {
        QFETCH(bool, owned);
        QFETCH(QStringList, targets);
        QFETCH(int, told);
        const std::unique_ptr<Owner> owner(owned ? new Owner(targets) : nullptr);
        const auto offers = Orza::SelectionTargets::offersText(
            "CLIPBOARD", std::chrono::milliseconds(told < 0 ? 300 : 10'000), [] { return false; });
        QCOMPARE(offers ? int(*offers) : -1, told);
    }
};

QTEST_GUILESS_MAIN(SelectionTargetsTest)
#include "SelectionTargetsTest.moc"
