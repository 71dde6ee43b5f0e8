// Serves a built page folder on 127.0.0.1 with nothing but Node's own modules: `node
// scripts/serve-site.mjs FOLDER [PORT]` prints the address and serves until stopped. Imported by
// the browser tests, which also read the paths asked for.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
};

// Resolves to {server, address, requests}; `requests` lists every path asked for, in order.
export function serveSite(folder, port = 0) {
    const root = resolve(folder);
    const requests = [];
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        requests.push(path);
        const file = normalize(join(root, path === '/' ? 'index.html' : path));
        if (!file.startsWith(root + '/') || !['GET', 'HEAD'].includes(request.method)) {
            response.writeHead(404).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((done, fail) => {
        server.on('error', fail);
        server.listen(port, '127.0.0.1', () => {
            done({server, address: `http://127.0.0.1:${server.address().port}/`, requests});
        });
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error('usage: node scripts/serve-site.mjs FOLDER [PORT]');
        process.exit(2);
    }
    const {address} = await serveSite(folder, Number(port || 0));
    console.log(`barnvent is served at ${address} (Ctrl+C stops it)`);
}
