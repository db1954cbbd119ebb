/*
 * Runs the application's start-up in a fixed order: resources and translations, then the palette
 * repair and the style drawn over it, then the application-wide input and accessibility helpers,
 * then the application's name and help opener, and last the document controller's launch with the
 * given files.
 */
#include "Orza/app/Startup.h"

#include "Orza/app/DocumentController.h"
#include "Orza/app/ReadablePalette.h"
#include "Orza/app/ReadableStyle.h"
#include "Orza/app/Translations.h"
#include "Orza/help/HelpWindow.h"
#include "Orza/platform/ContextMenuKey.h"
#include "Orza/platform/FocusInView.h"
#include "Orza/platform/GlazeMainApp.h"
#include "Orza/platform/SpokenWindowTitle.h"
#include "Orza/platform/WheelNeedsFocus.h"
#include "Orza/resources/Resources.h"
#include "Orza/widgets/TextFieldClipboard.h"

#include <QApplication>

namespace Orza::Startup {

void start(QApplication& application, const QStringList& files) {
    ensureResources();
    Translations::install();
    ReadablePalette::keep(application);
    ReadableStyle::install();
    WheelNeedsFocus::install();
    ContextMenuKey::install();
    FocusInView::install();
    SpokenWindowTitle::install();
    TextFieldClipboard::install();
    GlazeMainApp::nameApplication(application);
    GlazeMainApp::setHelpWindowOpener([] { HelpWindow::showHelp(); });
    // Last, so every helper above is installed before the first window opens.
    DocumentController::instance().launch(files);
}

} // namespace Orza::Startup
