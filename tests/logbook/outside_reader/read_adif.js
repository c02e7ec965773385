'use strict';
// Reads an ADI file with ADIF readers that other people wrote and prints each record as one JSON
// object a line (field names upper-cased, values as text). Exits 1 with the reason on stderr when
// either reader refuses the file.
//
// usage: node read_adif.js FILE
//
// The ADI grammar counts a value's length in bytes, while JavaScript strings count UTF-16 units,
// so the file is handed to the readers one character per byte and each value is decoded from
// UTF-8 afterwards. A length that counted anything but bytes then cuts a value short or runs into
// the next tag, and the reader fails or the value differs.

const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const { QSO } = require('tcadif');

// ADIF's String type is ASCII; a logbook in UTF-8 puts other letters only into free text, which
// every byte-counting reader carries through. The strict reader checks every other field.
const FREE_TEXT = new Set(['COMMENT', 'OPERATOR']);

function fromBytes(text) {
    return Buffer.from(text, 'latin1').toString('utf8');
}

function main() {
    const bytes = fs.readFileSync(process.argv[2]).toString('latin1');
    const parsed = AdifParser.parseAdi(bytes);
    for (const raw of parsed.records ?? []) {
        const record = {};
        for (const [name, value] of Object.entries(raw))
            record[name.toUpperCase()] = fromBytes(value);

        const checked = {};
        for (const [name, value] of Object.entries(record)) {
            if (!FREE_TEXT.has(name))
                checked[name] = value;
        }
        // Throws on a field of the wrong type, a mode outside ADIF's list, or a missing required field.
        new QSO(checked);
        process.stdout.write(JSON.stringify(record) + '\n');
    }
}

try {
    main();
} catch (error) {
    process.stderr.write(`outside reader refused the file: ${error.message}\n`);
    process.exit(1);
}
