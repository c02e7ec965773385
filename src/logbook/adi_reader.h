#pragma once

#include "platform/byte_window.h"

#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

// How the bytes of an ADI file's values are to be read as text.
enum class AdiEncoding { Utf8, Latin1 };

// One field as it stands in the file: name and value are views into the bytes the reader holds,
// valid until it reads the next record.
struct AdiField {
    std::string_view name;
    std::string_view value;
    // Bytes before the field's '<' in the file.
    qint64 offset = 0;
};

// One record as read: its place in the file and its fields in file order.
struct AdiRecord {
    // 1 for the first record of the file.
    qint64 number = 0;
    // Bytes before the record's first field.
    qint64 offset = 0;
    std::vector<AdiField> fields;
    // Why the record could not be read whole (a length running past the end of the file), and
    // where; empty when it was read whole.
    QString damage;
    qint64 damageOffset = 0;
};

// Reads the records of an ADI file one at a time, without copying them: from bytes in memory, or
// from the file itself a piece at a time, so that the memory a file of any size needs is that of
// its longest record. A file is checked for UTF-8 as it is read; one that proves not to be after
// records were read is read again from its start as Latin-1 (see Read::StartedOver).
//
// What it accepts is what programs write, not only what ADIF prescribes: a UTF-8 byte order mark;
// a header ending in <EOH> or none at all (fields met before an <EOH> that precedes every <EOR>
// are the header's); tags and <EOR> in any case; a data-type letter after the length, of any kind;
// CRLF or LF, and any text between fields, which is skipped. A file that is not valid UTF-8 is
// Latin-1. Lengths count bytes, as ADIF says; a writer that counted characters is recognised in a
// UTF-8 value where the byte count would cut a character in two or leave the rest of the value
// standing before the next tag, and the value is then taken by its characters. A last record
// without <EOR> still counts when it has fields.
class AdiReader {
public:
    // The bytes must outlive the reader.
    explicit AdiReader(std::string_view bytes);
    // Throws std::runtime_error ("cannot read PATH: why") when the file cannot be read, then or
    // in next().
    explicit AdiReader(const QString& path);

    enum class Read {
        Record,
        End,
        // The file proved not to be UTF-8 after records were read as if they were: the records read
        // so far are void, and the reader is back at the start, reading the file as Latin-1.
        StartedOver,
    };

    AdiEncoding encoding() const { return m_encoding; }
    // Reads the next record into record, reusing its storage.
    Read next(AdiRecord& record);
    // The bytes read so far, and all of them: the progress of a reader of a large file.
    qint64 position() const { return m_window.offset() + qint64(m_pos); }
    qint64 size() const { return m_window.sourceSize(); }

    // A value as text, by the file's encoding.
    QString text(std::string_view value) const;
    // A value in UTF-8: the value itself when the file is UTF-8 or the value ASCII, else its
    // characters written into storage.
    std::string_view utf8(std::string_view value, std::string& storage) const;

private:
    enum class Scan { Record, End, NeedMore };

    void start();
    bool newBytesAreUtf8();
    Scan scan(AdiRecord& record);
    std::size_t valueEnd(std::size_t start, std::size_t length) const;

    ByteWindow m_window;
    // Where scanning goes on, in the window.
    std::size_t m_pos = 0;
    AdiEncoding m_encoding = AdiEncoding::Utf8;
    // The bytes of the source checked for UTF-8 so far.
    qint64 m_checkedTo = 0;
    qint64 m_records = 0;
    // A length past the end of the file leaves nothing after it that can be trusted.
    bool m_finished = false;
};

// Whether an ADIF name read from a file is the given upper-case name, whatever the case it was
// written in. Inline: every field of every record is named through it.
inline bool adiNameIs(std::string_view name, std::string_view upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return true;
}
// Whether the bytes are valid UTF-8.
bool isValidUtf8(std::string_view bytes);
