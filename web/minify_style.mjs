// The page's style sheets made smaller for the web and joined into one: clean-css (Debian's
// node-clean-css) drops the comments and blanks, and nothing that changes what a rule does.
// Usage: node minify_style.mjs SOURCE... TARGET
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';

const CleanCSS = createRequire(import.meta.url)('clean-css');
const files = process.argv.slice(2);
const target = files.pop();
const {styles, errors} = new CleanCSS({level: 1}).minify(files.map((file) => readFileSync(file, 'utf8')).join('\n'));
if (errors.length > 0) {
    console.error(errors.join('\n'));
    process.exit(1);
}
writeFileSync(target, `${styles}\n`);
