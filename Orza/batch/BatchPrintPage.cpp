/*
 * Turns a BatchPrintPage into the page maker the printing code works with, and uses that maker
 * both to render a Letter-size PDF and to print through the print panel. The job title and the
 * offered PDF file name come from the recipe's name through translated patterns.
 */
#include "Orza/batch/BatchPrintPage.h"

#include "Orza/batch/BatchPageLayout.h"
#include "Orza/display/TextDisplay.h"
#include "Orza/platform/FittedFileName.h"
#include "Orza/printing/PagePainting.h"
#include "Orza/printing/PdfPages.h"

#include <QCoreApplication>

namespace Orza {

Printing::PageMaker batchPageMaker(BatchPrintPage page) {
    // The page is moved into the maker once, and each call builds a fresh BatchPageLayout from
    // that copy for the device it is handed.
    return [page = std::move(page)](const QPaintDevice& device) -> std::unique_ptr<Printing::PageContent> {
        return std::make_unique<BatchPageLayout>(page, device);
    };
}

QByteArray makeBatchPDF(const BatchPrintPage& page) {
    // One page maker makes the whole document, so the PDF has exactly one page.
    return Printing::makePdf({batchPageMaker(page)}, Printing::letterPage, batchJobTitle(page.recipe));
}

void printBatchPage(QWidget* window, const BatchPrintPage& page, const QString& jobTitle, Printing::PrintDone done) {
    Printing::printPages(window, {batchPageMaker(page)}, Printing::letterPage, jobTitle, batchPdfFileName(page.recipe),
                         std::move(done));
}

QString batchJobTitle(const GlazeCore::Recipe& recipe) {
    // The print system shows the job's title with the desktop's.
    return QCoreApplication::translate("BatchSheet", "%1 batch").arg(visibleText(recipe.name));
}

QString batchPdfFileName(const GlazeCore::Recipe& recipe) {
    // A name too long for a file's is cut, never the words after it.
    return fittedFileNameOf(QCoreApplication::translate("BatchSheet", "%1 batch.pdf"),
                            shownText(recipe.name, quotedTextLimit));
}

} // namespace Orza
