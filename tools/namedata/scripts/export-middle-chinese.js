// Writes the Middle Chinese initials (母) of every character of the Guangyun
// that the tshet-uinh package carries, one line per character:
//   <character> TAB <initial> [SPACE <initial> ...]
// in code point order, the initials of a character in the order the rhyme
// book first lists them. The builder reads this file to give a character the
// element of its old initial. Only the package's data module is loaded; none
// of its scripts run.
'use strict';
const fs = require('fs');
const path = require('path');

const [packageDir, outFile] = process.argv.slice(2);
if (!packageDir || !outFile) {
  process.stderr.write('usage: export-middle-chinese.js PACKAGE_DIR OUT_FILE\n');
  process.exit(2);
}
const TshetUinh = require(path.resolve(packageDir, 'index.js'));
const initials = new Map();
for (const entry of TshetUinh.資料.廣韻.iter條目()) {
  if (!entry.音韻地位)
    continue; // a miswritten entry whose syllable is not valid
  const list = initials.get(entry.字頭) || [];
  const initial = entry.音韻地位.母;
  if (!list.includes(initial))
    list.push(initial);
  initials.set(entry.字頭, list);
}
const chars = [...initials.keys()].filter((c) => [...c].length === 1);
chars.sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
const lines = chars.map((c) => c + '\t' + initials.get(c).join(' '));
fs.writeFileSync(outFile + '.tmp', lines.join('\n') + '\n');
fs.renameSync(outFile + '.tmp', outFile);
process.stdout.write('export-middle-chinese: ' + lines.length + ' characters\n');
