// Loads a mesh file with three.js's own loader for its format and prints what
// a three.js scene gets from it, as one line of JSON:
//   {"triangles":380,"segments":400,"meshes":1,"lines":1}
// triangles counts the faces of every Mesh, segments the segments of every
// LineSegments (OBJ's l lines, glTF's LINES).
//
//   node three_counts.mjs NODE_TOOLS FILE obj|ply|stl|glb
//
// NODE_TOOLS is the folder npm installed three into (npm install --prefix).

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [tools, file, format] = process.argv.slice(2);
const loaderFiles = { obj: 'OBJLoader', ply: 'PLYLoader', stl: 'STLLoader', glb: 'GLTFLoader' };
if (!tools || !file || !(format in loaderFiles)) {
  console.error('usage: node three_counts.mjs NODE_TOOLS FILE obj|ply|stl|glb');
  process.exit(2);
}
const name = loaderFiles[format];
const url = pathToFileURL(join(tools, 'node_modules/three/examples/jsm/loaders', name + '.js'));
const Loader = (await import(url.href))[name];
const three = await import(pathToFileURL(join(tools, 'node_modules/three/build/three.module.js')).href);

const bytes = readFileSync(file);
const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);

// The loaders hand back an Object3D (OBJ, glTF) or a bare BufferGeometry (PLY, STL).
async function Load() {
  const loader = new Loader();
  if (format === 'obj') return loader.parse(bytes.toString('utf8'));
  if (format === 'glb') {
    return new Promise((resolve, reject) => loader.parse(buffer, '', (gltf) => resolve(gltf.scene), reject));
  }
  return new three.Mesh(loader.parse(buffer));
}

// Elements of a geometry: its index when it has one, else its positions.
function Elements(geometry) {
  return geometry.index ? geometry.index.count : geometry.getAttribute('position').count;
}

const counts = { triangles: 0, segments: 0, meshes: 0, lines: 0 };
(await Load()).traverse((object) => {
  if (object.isMesh) {
    counts.meshes += 1;
    counts.triangles += Elements(object.geometry) / 3;
  } else if (object.isLineSegments) {
    counts.lines += 1;
    counts.segments += Elements(object.geometry) / 2;
  }
});
console.log(JSON.stringify(counts));
