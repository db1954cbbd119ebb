#pragma once

#include <QString>

namespace Orza {

/// The most bytes an offered file's name may take: the usual Linux file systems take 255, and a save writes beside
/// the file under its name and seven bytes more (".XXXXXX") before it takes the file's place, which a name of the
/// full 255 would not leave room for when the file is written again.
inline constexpr int fileNameByteLimit = 255 - 7;

/**
 * `name` shortened so that its UTF-8 bytes fit in `byteLimit`: cut between characters as the user sees them
 * (never inside a UTF-8 sequence, a surrogate pair or a letter and its accents), spaces at the cut dropped, and
 * its extension kept whole. A name that fits comes back as it is. Every file name Orza offers goes through it,
 * as a name the file system refuses would only fail once the user has chosen it.
 */
QString fittedFileName(const QString& name, int byteLimit = fileNameByteLimit);

/// `pattern` with `name` in place of its "%1", the name cut as fittedFileName cuts one so that the whole fits: the
/// pattern's own words and extension stay whole (" batch.pdf" after a recipe's name).
QString fittedFileNameOf(const QString& pattern, const QString& name, int byteLimit = fileNameByteLimit);

} // namespace Orza
