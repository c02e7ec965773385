/*
 * Opens the choice dialog over a screen and, once it is accepted, has the file written while a
 * progress dialog is shown. Neither dialog blocks: both are opened and return at once, and the
 * later steps hang on a signal or a future bound to the screen, so they are dropped if the screen
 * is destroyed first.
 */
#include "channels/screens/program_repeaters.h"

#include "channels/channel_list_request.h"
#include "channels/screens/channel_list_dialog.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "radiodb/database_helper.h"
#include "ui/progress_dialog.h"
#include "ui/screen.h"

#include <QPointer>

namespace {

// The context is used only before the work starts, to find the path. The continuations hold the
// screen and copies of the texts.
void writeFile(Screen& screen, AppContext& context, const ChannelListRequest& request)
{
    const QString fileName = channelListFileName(request.format, request.query.place);
    const QString what = request.format == ChannelListFormat::Chirp ? QStringLiteral("Channel list")
                                                                    : QStringLiteral("Codeplug");
    // The dialog only shows that work is under way: selecting and writing report no steps.
    QPointer<ProgressDialog> progress =
        new ProgressDialog(QStringLiteral("Writing ") + fileName + QStringLiteral("…"), 0, 1, &screen);
    // The dialog deletes itself on closing, which the user may do before the work ends. The
    // QPointer then becomes null, and closeProgress has nothing left to do.
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->open();
    const auto closeProgress = [progress] {
        if (progress)
            progress->done(QDialog::Accepted);
    };
    writeChannelList(DatabaseHelper::instance(), request, context.documentPath(fileName))
        .then(&screen,
              [&screen, what, closeProgress](const WrittenChannelList& written) {
                  closeProgress();
                  // Finding nothing to write is an ordinary result and gets its own notice, not
                  // the failure message.
                  if (written.repeaters == 0)
                      screen.notify(QStringLiteral("No repeaters found to write for these choices."));
                  else
                      screen.notify(what + QStringLiteral(" exported to: ") + written.path);
              })
        .onFailed(&screen, [&screen, what, closeProgress](const std::exception& error) {
            closeProgress();
            screen.notify(QStringLiteral("Failed to write the ") + what.toLower() + QStringLiteral(": ") +
                          failureText(error));
        });
}

} // namespace

void programRepeaters(Screen& screen, AppContext& context, const Place& centrePin, RepeaterSource mapSource)
{
    auto* dialog = new ChannelListDialog(context.preferences(), centrePin, mapSource, &screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog still exists while accepted is emitted, so its request can be read here.
    // Cancelling emits another signal and writes nothing.
    QObject::connect(dialog, &QDialog::accepted, &screen,
                     [&screen, &context, dialog] { writeFile(screen, context, dialog->request()); });
    dialog->open();
}
