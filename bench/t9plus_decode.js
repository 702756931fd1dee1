// The npm package t9-plus, a digit-sequence index over a word list, asked
// for NUMBER with the same dictionary; it predicts words that begin with the
// sequence, so its answers are cut to the number's exact length. Prints
// them in byte order.
//
// usage: node t9plus_decode.js NUMBER DICTIONARY   (t9-plus on NODE_PATH)
"use strict";
const fs = require("fs");
const { T9Search } = require("t9-plus");

const [number, dictionary] = process.argv.slice(2);
const words = fs.readFileSync(dictionary, "latin1").split(/\r?\n/).filter((w) => w.length > 0);
const t9 = new T9Search();
t9.setDict(words);
const found = t9.predict(number).filter((w) => w.length === number.length);
found.sort();
process.stdout.write(found.map((w) => w + "\n").join(""));
