// Validates a GLB with the Khronos glTF Validator and prints, one per line:
// the counts of errors, warnings, infos and hints, each message found, then
// what a reader finds in the file's own JSON: the POSITION count and each
// primitive's mode with its index count.
//
//   node validate_gltf.mjs NODE_TOOLS_DIR FILE.GLB
// NODE_TOOLS_DIR is the folder gltf-validator was installed in with npm --prefix.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const [toolsDir, file] = process.argv.slice(2);
const validator = createRequire(join(resolve(toolsDir), 'node_modules', 'index.js'))('gltf-validator');
const bytes = new Uint8Array(readFileSync(file));
const report = await validator.validateBytes(bytes, { uri: file, format: 'glb', maxIssues: 0, writeTimestamp: false });
const issues = report.issues;
console.log(`errors ${issues.numErrors}`);
console.log(`warnings ${issues.numWarnings}`);
console.log(`infos ${issues.numInfos}`);
console.log(`hints ${issues.numHints}`);
const severities = ['error', 'warning', 'info', 'hint'];
for (const m of issues.messages) {
  console.log(`message ${severities[m.severity]} ${m.code} ${m.pointer ?? ''} ${m.message}`);
}
const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
const gltf = JSON.parse(new TextDecoder().decode(bytes.subarray(20, 20 + view.getUint32(12, true))));
console.log(`generator ${gltf.asset.generator}`);
for (const node of gltf.nodes ?? []) console.log(`node ${node.name ?? '(none)'}`);
for (const mesh of gltf.meshes ?? []) {
  console.log(`mesh ${mesh.name ?? '(none)'}`);
  for (const primitive of mesh.primitives) {
    console.log(`positions ${gltf.accessors[primitive.attributes.POSITION].count}`);
    console.log(`mode ${primitive.mode} ${gltf.accessors[primitive.indices].count}`);
  }
}
