#pragma once

#include <QString>

namespace Orza {

/**
 * A save writes the book to a file of its own beside it, under the book's name with a dot and six letters added, and
 * once that file is whole puts it in the book's place. A save cut short there, the program killed, leaves the file
 * under that name. While a save runs, a note in the application's data folder names the book, the file (its exact name,
 * its device and inode, and once it is whole its size and times) and the process writing it, so that such a file can
 * be told from any of the user's own named alike, or from the save's file renamed or changed since, and removed when
 * the book is next opened or saved. Only a file a note names as it is goes, and only once its writer has let go of the
 * note.
 */
class SaveNote {
public:
    /// Notes the file this process has open as `descriptor`, made as `filePath` beside the book at `bookPath` to take
    /// its place; no note when the file or the folder of the notes cannot be told, and the file is then never removed.
    SaveNote(const QString& bookPath, const QString& filePath, int descriptor);
    /// The file is whole under its name: notes its size and times, which any later change of it changes, a rename
    /// too. A file its note has no such times of is never removed.
    void fileIsWhole(int descriptor);
    /// The save is over, its file in the book's place or dropped: the note goes.
    ~SaveNote();
    SaveNote(const SaveNote&) = delete;
    SaveNote& operator=(const SaveNote&) = delete;

private:
    QString m_notePath;
    int m_lock = -1; // the note, locked while the save runs
};

/// A name for a save's file beside `bookPath`, whose file the save replaces: the book's name (cut where it is too long
/// to take more), a dot and six letters, of no file there now.
QString saveFileNameBeside(const QString& bookPath);

/// Removes the files that saves of the book at `bookPath` left when they were cut short: beside the book under the
/// exact name a note gives, each still the file it names (the same device and inode, this user's, under no other
/// name, of the size and times it had when whole), and the process that noted it gone. The notes of those saves go
/// too. Never throws.
void removeSaveLeftovers(const QString& bookPath);

/// The folder of the notes; empty when the application has no data folder.
QString saveNotesFolder();

} // namespace Orza
