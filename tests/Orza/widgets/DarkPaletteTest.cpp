// Symbols and secondary text on a dark palette: what a theme that leaves colours at odd defaults would hide.

#include "Orza/app/ReadablePalette.h"
#include "Orza/blends/TileCard.h"
#include "Orza/document/BookDocument.h"
#include "Orza/materials/CustomMaterialDelegate.h"
#include "Orza/materials/CustomMaterialsModel.h"
#include "Orza/sidebar/SidebarModel.h"
#include "Orza/sidebar/SidebarView.h"
#include "Orza/widgets/LiveNumberField.h"
#include "Orza/widgets/TextStyle.h"
#include "Orza/widgets/ThemedIcon.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>

using namespace Orza;

namespace {

QPalette darkPalette(const QColor& placeholder) {
    QPalette palette(QColor(49, 54, 59));
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, QColor(49, 54, 59));
    palette.setColor(QPalette::Base, QColor(35, 38, 41));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(239, 240, 241));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, QColor(20, 20, 20));
    palette.setColor(QPalette::PlaceholderText, placeholder);
    return palette;
}

/// The colour of the most opaque pixel: where the symbol's stroke lies.
QColor strokeColour(const QImage& image) {
    QColor strongest(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > strongest.alpha()) strongest = pixel;
    return strongest;
}

/// The contrast of the text drawn in `part` of `widget` with what lies under it, as drawn: the colour seen most
/// there is the ground, the pixel farthest from it the text.
qreal renderedContrast(QWidget& widget, const QRect& part) {
    const QImage image = widget.grab().toImage();
    QHash<QRgb, int> seen;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ++seen[image.pixel(x, y)];
    const QColor ground(std::max_element(seen.keyValueBegin(), seen.keyValueEnd(), [](auto a, auto b) {
                            return a.second < b.second;
                        })->first);
    qreal farthest = 1;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            farthest = std::max(farthest, TextStyle::contrastRatio(image.pixelColor(x, y), ground));
    return farthest;
}

} // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void symbolsTakeThePalettesTextColourWhenPainted() {
        const QIcon plus = ThemedIcon::symbol(QStringLiteral("plus"));
        QApplication::setPalette(darkPalette(QColor(0, 0, 0, 128)));
        QCOMPARE(strokeColour(plus.pixmap(QSize(16, 16)).toImage()).rgb(), QColor(239, 240, 241).rgb());
        QCOMPARE(strokeColour(plus.pixmap(QSize(16, 16), QIcon::Selected).toImage()).rgb(), QColor(20, 20, 20).rgb());
        // Disabled: the same colour, faded.
        const QColor disabled = strokeColour(plus.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
        QVERIFY(disabled.alpha() < 128);
        // The same icon follows a change of palette without being made again.
        QApplication::setPalette(QPalette(Qt::white));
        QVERIFY(strokeColour(plus.pixmap(QSize(16, 16)).toImage()).lightness() < 60);
    }

    // A field's warning mark is painted for the palette it stands on, and again whenever that palette turns,
    // so it never fades into a dark field or glares on a light one.
    void aFieldsWarningMarkFollowsThePalette() {
        LiveNumberField field(QStringLiteral("Amount"), 1, {0, 2}, false);
        field.show();
        QCOMPARE(field.actions().size(), 1);
        const QAction* mark = field.actions().constFirst();
        const auto markColour = [mark] { return strokeColour(mark->icon().pixmap(QSize(16, 16)).toImage()).rgb(); };
        const QRgb onLight = TextStyle::alert(field.palette()).rgb();
        const QRgb onDark = TextStyle::alert(darkPalette(QColor(160, 160, 160))).rgb();
        QVERIFY(QColor(onDark).lightness() > QColor(onLight).lightness());
        QCOMPARE(markColour(), onLight);
        field.setPalette(darkPalette(QColor(160, 160, 160)));
        QCOMPARE(markColour(), onDark);
        field.setPalette(QPalette(Qt::white));
        QCOMPARE(markColour(), TextStyle::alert(QPalette(Qt::white)).rgb());
    }

    void anUnreadablePlaceholderIsRepairedAndAReadableOneKept() {
        const QPalette unreadable = darkPalette(QColor(0, 0, 0, 128));
        QVERIFY(!ReadablePalette::placeholderReadable(unreadable));
        const QPalette repaired = ReadablePalette::repaired(unreadable);
        QVERIFY(ReadablePalette::placeholderReadable(repaired));
        QCOMPARE(repaired.color(QPalette::Window), unreadable.color(QPalette::Window));

        const QPalette readable = darkPalette(QColor(200, 205, 210));
        QVERIFY(ReadablePalette::placeholderReadable(readable));
        QCOMPARE(ReadablePalette::repaired(readable).color(QPalette::PlaceholderText), QColor(200, 205, 210));

        // A theme changing the palette later is repaired as well.
        ReadablePalette::keep(*qApp);
        QApplication::setPalette(unreadable);
        QVERIFY(ReadablePalette::placeholderReadable(QApplication::palette()));
    }

    // A scheme that names no alternate row or link colour leaves Qt's light ones: white rows under white text,
    // dark blue links on a dark window. Both are moved to shades that read; a light scheme's are kept.
    void alternateRowsAndLinksReadInADarkScheme() {
        QPalette incomplete = darkPalette(QColor(161, 169, 177));
        incomplete.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
        incomplete.setColor(QPalette::Link, QColor(0, 0, 255));
        incomplete.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
        const QPalette repaired = ReadablePalette::repaired(incomplete);
        const QColor text = repaired.color(QPalette::Text);
        const QColor base = repaired.color(QPalette::Base);
        QVERIFY(TextStyle::contrastRatio(text, repaired.color(QPalette::AlternateBase)) >= 4.5);
        QVERIFY(TextStyle::isDark(repaired));
        QVERIFY(repaired.color(QPalette::AlternateBase).lightness() < 80);
        QVERIFY(TextStyle::contrastRatio(repaired.color(QPalette::Link), base) >= 4.5);
        QVERIFY(TextStyle::contrastRatio(repaired.color(QPalette::LinkVisited), base) >= 4.5);
        QCOMPARE(ReadablePalette::repaired(repaired), repaired);

        const QPalette light = QApplication::style()->standardPalette();
        const QPalette kept = ReadablePalette::repaired(light);
        for (const auto role : {QPalette::AlternateBase, QPalette::Link, QPalette::LinkVisited})
            QCOMPARE(kept.color(role), light.color(role));
    }

    // Dividers and frames the application draws in Mid stay visible.
    void shadesThatFadeIntoTheWindowAreRepaired() {
        const QPalette dark = darkPalette(QColor(161, 169, 177));
        const QColor window = dark.color(QPalette::Window);
        QVERIFY(std::abs(dark.color(QPalette::Mid).lightness() - window.lightness()) < 40);
        const QPalette repaired = ReadablePalette::repaired(dark);
        QVERIFY(std::abs(repaired.color(QPalette::Mid).lightness() - window.lightness()) >= 40);
        QVERIFY(repaired.color(QPalette::Mid).lightness() > window.lightness()); // towards the light text
        QVERIFY(ReadablePalette::framesFade(dark, QPalette::Active));
        QVERIFY(std::abs(ReadablePalette::frameColour(dark, QPalette::Active).lightness() - window.lightness()) >= 40);

        // A light palette whose shades read keeps them, and its frames are the style's own.
        const QPalette light(QColor(239, 239, 239));
        QCOMPARE(ReadablePalette::repaired(light).color(QPalette::Mid), light.color(QPalette::Mid));
        QVERIFY(!ReadablePalette::framesFade(light, QPalette::Active));
        QCOMPARE(ReadablePalette::frameColour(light, QPalette::Active), QColor(239, 239, 239).darker(140));
    }

    // Secondary text (the placeholder colour, and the sheets' notes) reads at 4.5:1 on everything it is drawn on,
    // in dark and light schemes, where Qt's own, the text at half strength, does not; it still steps back from
    // the text. Measured on the widgets as drawn, in schemes whose window, fields, alternate rows and buttons all
    // differ, the hardest of them in each row another.
    void secondaryTextReadsInDarkAndLightSchemes_data() {
        QTest::addColumn<QPalette>("scheme");
        const auto row = [](const char* name, QPalette palette, QColor window, QColor base, QColor alternate,
                            QColor button) {
            palette.setColor(QPalette::Window, window);
            palette.setColor(QPalette::Base, base);
            palette.setColor(QPalette::AlternateBase, alternate);
            palette.setColor(QPalette::Button, button);
            QTest::newRow(name) << palette;
        };
        QPalette breezeDark = darkPalette(QColor(252, 252, 252, 128));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            breezeDark.setColor(role, QColor(252, 252, 252));
        row("dark, half-strength text", breezeDark, {42, 46, 50}, {27, 30, 32}, {35, 38, 41}, {38, 42, 46});
        row("dark, light alternate rows", breezeDark, {42, 46, 50}, {27, 30, 32}, {80, 86, 92}, {49, 54, 59});
        // A scheme's own grey that reads on its window and fields, but not on one thing more.
        QPalette ownGrey = breezeDark;
        ownGrey.setColor(QPalette::PlaceholderText, QColor(180, 180, 180));
        row("dark, own grey, light alternate rows", ownGrey, {42, 46, 50}, {27, 30, 32}, {80, 86, 92}, {38, 42, 46});
        row("dark, own grey, light buttons", ownGrey, {42, 46, 50}, {27, 30, 32}, {35, 38, 41}, {56, 61, 66});
        row("dark, black default", darkPalette(QColor(0, 0, 0, 128)), {49, 54, 59}, {35, 38, 41}, {76, 82, 88},
            {40, 44, 48});
        QPalette light = QApplication::style()->standardPalette();
        light.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        row("light, dark buttons", light, {239, 239, 239}, Qt::white, {247, 247, 247}, {190, 190, 190});
        row("light, dark alternate rows", light, {239, 239, 239}, Qt::white, {205, 205, 205}, {228, 228, 228});
    }
    void secondaryTextReadsInDarkAndLightSchemes() {
        QFETCH(QPalette, scheme);
        const QPalette repaired = ReadablePalette::repaired(scheme);
        QCOMPARE(ReadablePalette::repaired(repaired), repaired);
        QApplication::setPalette(repaired);
        QFont large = QApplication::font();
        large.setPointSize(18);

        QLineEdit field;
        field.setPlaceholderText(QStringLiteral("Recipe name"));
        QComboBox button;
        button.setPlaceholderText(QStringLiteral("Choose"));
        QStandardItemModel rows(2, 1);
        for (int row = 0; row < 2; ++row)
            rows.setData(rows.index(row, 0), QStringLiteral("custom-clay"), CustomMaterialsModel::shownIdRole);
        QListView list; // its second row alternate
        list.setAlternatingRowColors(true);
        list.setModel(&rows);
        list.setItemDelegate(new CustomMaterialDelegate(&list));
        TileCard card;
        card.setText({{}, QStringLiteral("Celadon notes"), {}, {QStringLiteral("No chemistry")}});
        for (QWidget* widget : std::initializer_list<QWidget*>{&field, &button, &list, &card}) {
            widget->setFont(large);
            widget->resize(widget->sizeHint().expandedTo(QSize(260, 0)));
        }
        list.resize(260, 200);
        // The sidebar's count of tiles, on its faint capsule: its middle, as high as its font and at the row's end.
        GlazeCore::GlazeBook book = OrzaTest::bookWithRecipes({"Celadon"});
        book.tests.push_back(OrzaTest::tile(book.recipes[0].id));
        BookDocument document(GlazeDocument::make(book, false));
        SidebarModel model(document);
        SidebarView sidebar(&model);
        sidebar.list()->setFont(large);
        sidebar.resize(300, 400);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        const QRect tests = sidebar.list()->visualRect(
            model.index(SidebarModel::testsRow, 0, model.index(SidebarModel::bookSection, 0)));
        const int capsule = int(QFontMetrics(large).height() * 0.85);
        QRect count(0, 0, capsule / 2, capsule / 2);
        count.moveCenter(QPoint(tests.right() - 8 - capsule / 2, tests.center().y()));
        QStyleOptionComboBox face;
        face.initFrom(&button);
        const std::pair<QWidget*, QRect> drawn[] = {
            {&field, field.rect().adjusted(4, 4, -4, -4)},
            {&button,
             button.style()->subControlRect(QStyle::CC_ComboBox, &face, QStyle::SC_ComboBoxEditField, &button)},
            {&list, list.visualRect(rows.index(1, 0))},
            {&card, card.rect().adjusted(8, 8, -8, -8)},
            {sidebar.list()->viewport(), count},
        };
        for (const auto& [widget, part] : drawn) {
            const qreal ratio = renderedContrast(*widget, part);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(widget->metaObject()->className()).arg(ratio)));
        }
        const QColor secondary = repaired.color(QPalette::PlaceholderText);
        QVERIFY(TextStyle::contrastRatio(TextStyle::seenOver(secondary, repaired.color(QPalette::Base)),
                                         repaired.color(QPalette::Text)) >= 1.5);
    }

    // The alert red reads on a field that stands far from its window: the search heeds the field as well.
    void theAlertColourReadsOnAFieldUnlikeItsWindow() {
        QPalette palette(QColor(20, 20, 20));
        palette.setColor(QPalette::Window, QColor(20, 20, 20));
        palette.setColor(QPalette::Base, QColor(75, 75, 75));
        palette.setColor(QPalette::WindowText, Qt::white);
        const QColor alert = TextStyle::alert(palette);
        QVERIFY(TextStyle::contrastRatio(alert, palette.color(QPalette::Base)) >= 4.5);
        QVERIFY(TextStyle::contrastRatio(alert, palette.color(QPalette::Window)) >= 4.5);
    }

    // On a mid-grey window the red may have to go the other way from its scheme's (darker on a dark scheme, lighter
    // on a light one): it stays a red that reads, rather than giving up for black or white.
    void theAlertColourStaysARedOnMidGreyWindows() {
        for (int window = 100; window <= 160; window += 5)
            for (const bool darkScheme : {true, false}) {
                QPalette palette(QColor(window, window, window));
                palette.setColor(QPalette::Window, QColor(window, window, window));
                palette.setColor(QPalette::Base, QColor(window, window, window));
                palette.setColor(QPalette::WindowText, darkScheme ? Qt::white : Qt::black);
                const QColor alert = TextStyle::alert(palette);
                const QString where = QStringLiteral("%1 %2: %3").arg(window).arg(darkScheme).arg(alert.name());
                const bool canRead =
                    std::max(TextStyle::contrastRatio(Qt::white, palette.color(QPalette::Window)),
                             TextStyle::contrastRatio(Qt::black, palette.color(QPalette::Window))) >= 4.6;
                if (!canRead) continue;
                QVERIFY2(TextStyle::contrastRatio(alert, palette.color(QPalette::Window)) >= 4.5, qPrintable(where));
                QVERIFY2(alert.hsvHue() >= 0 && alert.hsvHue() <= 15 && alert.hsvSaturation() > 0, qPrintable(where));
            }
    }

    // A dark scheme that names no link colours leaves Qt's blue and magenta on its fields: both are repaired,
    // the visited one as well.
    void linksReadInASchemeThatNamesNone() {
        QPalette scheme;
        scheme.setColor(QPalette::Window, QColor(60, 60, 60));
        scheme.setColor(QPalette::Base, QColor(80, 80, 80));
        for (const auto role : {QPalette::WindowText, QPalette::Text})
            scheme.setColor(role, QColor(240, 240, 240));
        QVERIFY(TextStyle::contrastRatio(scheme.color(QPalette::LinkVisited), scheme.color(QPalette::Base)) < 3);
        const QPalette repaired = ReadablePalette::repaired(scheme);
        for (const auto role : {QPalette::Link, QPalette::LinkVisited})
            QVERIFY(TextStyle::contrastRatio(repaired.color(role), repaired.color(QPalette::Base)) >= 4.5);
    }

    // The alert red reads at 4.5:1 on the windows and fields of dark and light schemes, from black to white.
    void theAlertColourReadsOnAnyWindow() {
        for (int window = 0; window <= 255; window += 5) {
            if (window > 100 && window < 160) continue;
            const bool dark = window < 128;
            QPalette palette(QColor(window, window, window));
            palette.setColor(QPalette::Window, QColor(window, window, window));
            palette.setColor(QPalette::Base, dark ? QColor(window, window, window).darker(120) : QColor(Qt::white));
            palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
            const QColor alert = TextStyle::alert(palette);
            QVERIFY2(TextStyle::contrastRatio(alert, palette.color(QPalette::Window)) >= 4.5,
                     qPrintable(QString::number(window)));
            QVERIFY2(TextStyle::contrastRatio(alert, palette.color(QPalette::Base)) >= 4.5,
                     qPrintable(QString::number(window)));
        }
        QCOMPARE(qRound(TextStyle::contrastRatio(Qt::black, Qt::white)), 21);
        QCOMPARE(TextStyle::contrastRatio(QColor(42, 46, 50), QColor(42, 46, 50)), 1.0);
    }
};

QTEST_MAIN(DarkPaletteTest)
#include "DarkPaletteTest.moc"
