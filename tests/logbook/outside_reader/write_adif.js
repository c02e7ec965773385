'use strict';
// Writes an ADI file with an ADIF writer that other people wrote, from records given as JSON (an
// array of objects, field names as keys, values as text).
//
// usage: node write_adif.js tcadif|adif-parser-ts RECORDS.json OUT.adi
//
// The file is written in UTF-8 exactly as the writer formats it, whatever it counts lengths in.

const fs = require('fs');
const { AdifFormatter } = require('adif-parser-ts');
const { ADIF } = require('tcadif');

function format(writer, records) {
    if (writer === 'tcadif')
        return new ADIF({ qsos: records }).stringify();
    if (writer === 'adif-parser-ts')
        return AdifFormatter.formatAdi({ header: { PROGRAMID: 'outside' }, records });
    throw new Error(`unknown writer ${writer}`);
}

try {
    const [writer, input, output] = process.argv.slice(2);
    const records = JSON.parse(fs.readFileSync(input, 'utf8'));
    fs.writeFileSync(output, format(writer, records), 'utf8');
} catch (error) {
    process.stderr.write(`outside writer failed: ${error.message}\n`);
    process.exit(1);
}
