// Just enough PNG for the test: 8-bit RGB or RGBA, not interlaced, decoded to RGBA.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
        throw new Error(`unsupported PNG (depth ${body[8]}, type ${type}, interlace ${body[12]})`);
    } else if (kind === 'IDAT') {
      data.push(body);
    } else if (kind === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = inflateSync(Buffer.concat(data));
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0, j = 0; i < width * height; ++i, j += channels) {
    rgba[i * 4] = rows[j];
    rgba[i * 4 + 1] = rows[j + 1];
    rgba[i * 4 + 2] = rows[j + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[j + 3] : 255;
  }
  return { width, height, rgba };
}

// How two pictures of one size differ: the share of pixels whose largest
// channel difference is above `tolerance`, and the mean difference of
// 32 x 32 blocks' averages (small for the same screen with other snowflakes).
export function compare(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height)
    return { sizeDiffers: true, outside: 1, blocks: 255 };
  let outside = 0, worst = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
                       Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
    if (d > tolerance) ++outside;
    if (d > worst) worst = d;
  }
  const block = 32, bw = Math.floor(a.width / block), bh = Math.floor(a.height / block);
  let blocks = 0;
  for (let by = 0; by < bh; ++by)
    for (let bx = 0; bx < bw; ++bx)
      for (let ch = 0; ch < 3; ++ch) {
        let sa = 0, sb = 0;
        for (let y = by * block; y < (by + 1) * block; ++y)
          for (let x = bx * block; x < (bx + 1) * block; ++x) {
            const i = (y * a.width + x) * 4 + ch;
            sa += a.rgba[i];
            sb += b.rgba[i];
          }
        blocks += Math.abs(sa - sb) / (block * block);
      }
  return { outside: outside / (a.width * a.height), worst, blocks: blocks / (bw * bh * 3) };
}
