// The page's scripts made smaller for the web: terser (Debian's node-terser) drops the comments
// and blanks and shortens the names inside each script; the names the scripts share with the page
// and the program stay as written. Several sources become one script, in their order.
// Usage: node minify_script.mjs SOURCE... TARGET
import {readFileSync, writeFileSync} from 'node:fs';
import {basename} from 'node:path';
import {createRequire} from 'node:module';

const {minify} = createRequire(import.meta.url)('terser');
const files = process.argv.slice(2);
const target = files.pop();
const sources = Object.fromEntries(files.map((file) => [basename(file), readFileSync(file, 'utf8')]));
const {code} = await minify(sources, {compress: true, mangle: true});
writeFileSync(target, `${code}\n`);
