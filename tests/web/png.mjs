// Reads a PNG file into RGB pixels: what the browser tests compare a canvas with. Takes the
// kinds barnvent-render and browsers write: 8-bit greyscale, RGB and RGBA, 1-bit greyscale, no
// interlacing, any of the five row filters.
import {inflateSync} from 'node:zlib';

function paeth(left, up, upLeft) {
    const p = left + up - upLeft;
    const pa = Math.abs(p - left);
    const pb = Math.abs(p - up);
    const pc = Math.abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// {width, height, rgb}: rgb holds width * height * 3 bytes, row by row from the top.
export function decodePng(file) {
    const signature = '89504e470d0a1a0a';
    if (file.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG file');
    let at = 8;
    let header = null;
    const data = [];
    while (at < file.length) {
        const length = file.readUInt32BE(at);
        const type = file.toString('latin1', at + 4, at + 8);
        const body = file.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            header = {
                width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                interlace: body[12],
            };
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    if (!header || header.interlace !== 0) throw new Error('unreadable PNG header');
    const channels = {0: 1, 2: 3, 6: 4}[header.colour];
    if (!channels || !(header.depth === 8 || (header.depth === 1 && channels === 1))) {
        throw new Error(`PNG of colour type ${header.colour}, depth ${header.depth}`);
    }
    const {width, height, depth} = header;
    const stride = Math.ceil((width * channels * depth) / 8);
    const step = Math.max(1, (channels * depth) / 8);
    const packed = inflateSync(Buffer.concat(data));
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = packed[y * (stride + 1)];
        const source = packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = rows.subarray(y * stride, (y + 1) * stride);
        const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let x = 0; x < stride; ++x) {
            const left = x >= step ? row[x - step] : 0;
            const upLeft = x >= step ? above[x - step] : 0;
            const predicted = [0, left, above[x], (left + above[x]) >> 1, paeth(left, above[x], upLeft)][filter];
            if (predicted === undefined) throw new Error(`PNG row filter ${filter}`);
            row[x] = (source[x] + predicted) & 0xff;
        }
    }
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const out = (y * width + x) * 3;
            if (depth === 1) {
                const lit = (rows[y * stride + (x >> 3)] >> (7 - (x & 7))) & 1;
                rgb.fill(lit ? 255 : 0, out, out + 3);
            } else if (channels === 1) {
                rgb.fill(rows[y * stride + x], out, out + 3);
            } else {
                rows.copy(rgb, out, y * stride + x * channels, y * stride + x * channels + 3);
            }
        }
    }
    return {width, height, rgb};
}
