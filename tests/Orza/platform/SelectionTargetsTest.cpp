#include "Orza/platform/SelectionTargets.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return found;
}

/// Another program holding the clipboard: it answers a request for its targets with `targets`, or never.
class Owner {
public:
    Owner(const QStringList& targets, bool answers) : m_connection(xcb_connect(nullptr, nullptr)) {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window,
                          xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::vector<xcb_atom_t> offered{atom(m_connection, "TARGETS")};
        for (const QString& target : targets)
            offered.push_back(target == QLatin1String("STRING") ? xcb_atom_t(XCB_ATOM_STRING)
                                                                : atom(m_connection, target.toLatin1()));
        const xcb_atom_t clipboard = atom(m_connection, "CLIPBOARD");
        xcb_set_selection_owner(m_connection, window, clipboard, XCB_CURRENT_TIME);
        // Owned once the server has said so, before anyone asks.
        std::free(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, clipboard), nullptr));
        m_answering = std::thread([this, offered, answers] {
            while (!m_stop) {
                pollfd ready{xcb_get_file_descriptor(m_connection), POLLIN, 0};
                poll(&ready, 1, 20);
                while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST && answers) answer(event, offered);
                    std::free(event);
                }
            }
        });
    }
    ~Owner() {
        m_stop = true;
        m_answering.join();
        xcb_disconnect(m_connection);
    }

private:
    void answer(const xcb_generic_event_t* event, const std::vector<xcb_atom_t>& offered) {
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM,
                            32, uint32_t(offered.size()), offered.data());
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = request->property;
        notify.time = request->time;
        xcb_send_event(m_connection, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    std::atomic<bool> m_stop = false;
    std::thread m_answering;
};

} // namespace

class SelectionTargetsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A display of the suite's own: the suites run offscreen, and the clipboard is asked over X11.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) QSKIP("Xvfb is not installed");
        // It says its number on the first free display; it stays as it is when the last program leaves it.
        m_display.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(m_display.waitForReadyRead(20'000));
        qputenv("DISPLAY", ":" + m_display.readLine().trimmed());
    }

    void cleanupTestCase() {
        m_display.terminate();
        m_display.waitForFinished();
    }

    // What the owner's list of targets tells, and that an owner that never answers is no answer.
    void offersText_data() {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<int>("told"); // 1 text, 0 none, -1 no answer
        QTest::newRow("UTF-8") << true << true << QStringList{"image/png", "UTF8_STRING"} << 1;
        QTest::newRow("Latin-1") << true << true << QStringList{"STRING"} << 1;
        QTest::newRow("MIME text") << true << true << QStringList{"text/plain;charset=utf-8"} << 1;
        QTest::newRow("files") << true << true << QStringList{"text/uri-list"} << 1;
        QTest::newRow("image") << true << true << QStringList{"image/png", "text/html"} << 0;
        QTest::newRow("silent") << true << false << QStringList{"UTF8_STRING"} << -1;
        QTest::newRow("nobody") << false << false << QStringList() << 0;
    }

    void offersText() {
        QFETCH(bool, owned);
        QFETCH(bool, answers);
        QFETCH(QStringList, targets);
        QFETCH(int, told);
        std::unique_ptr<Owner> owner(owned ? new Owner(targets, answers) : nullptr);
        const auto offers = Orza::SelectionTargets::offersText(
            "CLIPBOARD", std::chrono::milliseconds(answers ? 10'000 : 300), [] { return false; });
        QCOMPARE(offers ? int(*offers) : -1, told);
    }

private:
    QProcess m_display;
};

QTEST_GUILESS_MAIN(SelectionTargetsTest)
#include "SelectionTargetsTest.moc"
