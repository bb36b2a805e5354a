#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz programs into fuzz/corpus/<program>/ (run from anywhere)."""
import base64
import json
import os
import struct
import sys

sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
from content_common import encode_recontent  # noqa: E402

CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def varint(n):
    out = bytearray()
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out)


def binary(obj):
    """The binary tree form of JsonNode::ToBinary."""
    if obj is None:
        return b"\x05"
    if isinstance(obj, bool):
        return b"\x06" + (b"\x01" if obj else b"\x00")
    if isinstance(obj, (int, float)):
        return b"\x04" + struct.pack("<d", float(obj))
    if isinstance(obj, str):
        data = obj.encode("utf-8")
        return b"\x03" + varint(len(data)) + data
    if isinstance(obj, list):
        return b"\x01" + struct.pack("<i", len(obj)) + b"".join(binary(x) for x in obj)
    data = b"\x02" + struct.pack("<i", len(obj))
    for k, v in obj.items():
        key = k.encode("utf-8")
        data += varint(len(key)) + key + binary(v)
    return data


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


PACK_LEVEL = {"guide": True, "letters": "eta", "frozen_letters": "T", "guide_words": ["ATE", "TEA"],
              "answers": ["ATE", "EAT", "TEA", " tea "], "bonus": {"ATE": [1, 2, 0]},
              "score": 10.1, "random_count": 2, "obstruct_letters": "zq"}
FULL_LEVEL = {"id": 7, "is_guide_level": "true", "letters": " won ", "level": 7,
              "answers": {"NOW": 1.5, "OWN": "2", "WON": 0}, "difficulty": "12.25",
              "guide_words": ["NOW"]}
DOCS = [
    {"a": 1, "b": [True, False, None, 1.5, -0.0, 1e300, 18446744073709551615],
     "c": "x\u00e9\u4e2d"},
    [[[[]]], {}, "", "\\\"\n\t\u0001", 9007199254740993, -2147483649],
    {"nested": {"list": [1, 2, 3], "obj": {"k": "v"}}, "dup": 1},
    "just text",
    12345678901234567890,
]


def main():
    pack = {"1": PACK_LEVEL, "2": {"letters": "WNO", "answers": ["NOW", "OWN", "WON"], "score": 3},
            "x": {"letters": "BAD"}, "3": {"answers": ["NO"]}, "4": [1, 2]}
    write("level_pack_fuzz", "pack", encode_recontent(compact(pack)))
    write("level_pack_fuzz", "index", encode_recontent(compact([[1, 1], [2, 1], [3, "2"]])))
    write("level_pack_fuzz", "plain", compact(pack))
    write("level_json_fuzz", "pack_of_levels", compact(pack))
    with open(os.path.join(ROOT, "assets", "Travel", "1.txt"), "rb") as f:
        write("level_pack_fuzz", "travel_1", f.read())

    write("level_json_fuzz", "full", compact(FULL_LEVEL))
    write("level_json_fuzz", "pack", compact(dict(PACK_LEVEL, id=4)))
    write("level_json_fuzz", "cloud_list",
          compact([dict(PACK_LEVEL, id=1), {"id": 2, "letters": "DOG", "answers": ["GOD", "DOG"]}]))
    write("level_json_fuzz", "cloud_rejected", compact([{"id": 0, "letters": "A"}]))

    prefs = {"int": {"level": 12, "coins": -5},
             "float": {"volume": 0.75, "odd": "nan", "big": "inf"},
             "string": {"name": "Ann", "list": "3,15,7", "empty": ""}}
    write("prefs_fuzz", "good", compact(prefs))
    write("prefs_fuzz", "mixed", compact({"int": {"a": 1.5, "b": "2"}, "float": {"c": True},
                                          "string": {"d": 4}, "other": {}}))
    write("prefs_fuzz", "broken", compact(prefs)[:-7])

    for i, doc in enumerate(DOCS):
        write("json_text_fuzz", "doc%d" % i, compact(doc))
        write("json_binary_fuzz", "doc%d" % i, binary(doc))
    write("json_text_fuzz", "bom", b"\xef\xbb\xbf" + compact(DOCS[0]).encode())
    write("json_binary_fuzz", "truncated", binary(DOCS[2])[:-3])

    lists = ["AB\nAD\nAH\n", "ACT\nBAT\r\ncat\n", "ABLE\nABLY\n\nAFTER\n",
             "\ufeffALOFT\nBLUNT\n"]
    lists += [""] * (14 - len(lists))
    write("word_list_fuzz", "lists", "\0".join(lists + ["ZA\nQI \nxu\n"]))
    write("word_list_fuzz", "short", "AB\nBA\0CAT")

    extra = {"ExtraWordRecords": [{"Level": 3, "Word": "tae", "Mask": 1, "Received": True}],
             "ReceivedCount": 1}
    write("cache_record_fuzz", "exword", b"\x00" + compact(extra).encode())
    write("cache_record_fuzz", "pidx", b"\x01" + compact({"Indexes": [2, 0, 1]}).encode())
    progress = {"levelId": 5, "currentLevel": 0, "removedLetters": "A", "scores": 3,
                "levelProgress": [[{"type": 1}, {"type": 5}], []], "extraWords": ["TAE"]}
    write("cache_record_fuzz", "progress", b"\x02" + compact(progress).encode())
    stat = {"currentLevel": 1, "currentIllegalsByLength": [0, 1, 2], "userAbility": 512.5,
            "currentRecords": [{"answer": "EAT", "score": 1.25, "completed": True}]}
    write("cache_record_fuzz", "stat", b"\x03" + compact(stat).encode())
    write("cache_record_fuzz", "stat_wrong_shape",
          b"\x03" + compact({"currentRecords": 3}).encode())

    gift = {"code": 0, "msg": "", "data": {"params": {"diamond": 100}}}
    write("launch_link_fuzz", "gift", "quorvel://giftcode?code=ABC\0" + compact(gift))
    write("launch_link_fuzz", "refused",
          "QUORVEL://GiftCode/x?code=A&code=B;k=v=w&&#frag\0" + compact({"code": 201, "msg": "no"}))
    write("launch_link_fuzz", "odd", "https://[::1]:80/p?\0" + compact({"code": "0"}))
    write("launch_link_fuzz", "not_a_link", "giftcode\0[1,2]")

    with open(os.path.join(ROOT, "assets", "platform", "desktop.json"), "rb") as f:
        write("platform_settings_fuzz", "example", f.read())
    write("platform_settings_fuzz", "messages", compact({
        "serverTime": {"offset": 9223372036854775807, "delay": 0.2},
        "remoteConfig": "{\"a\":[1,{\"b\":2}]}",
        "messages": [{"at": 2.5, "object": "BridgeChecker", "method": "OnReUpdate"},
                     {"at": 1, "object": "A", "method": "B", "text": "x"}]}))
    write("platform_settings_fuzz", "deep",
          '{"giftCodes": {"A": {"x": ' + "[" * 600 + "]" * 600 + "}}}")
    write("platform_settings_fuzz", "wrong_type", compact({"ads": {"viewConfig": {"4": 3}}}))

    write("script_fuzz", "mixed_line_ends",
          "wait 2\r\nexpect-text Canvas/HomePage/Title Quorvel\rkey escape\n# note\n\n"
          "tap 540 960\r\ntap-object \"QuitDialog/View/Buttons/No\"\rtilt 0.5 -1\n"
          "screenshot shot.png\ndump-tree t.json\ndump-prefs p.json\nframes 3\nquit\n")
    write("script_fuzz", "bad", "wait 1e300\nframes -1\ntap 1e39 0\nexpect-text A \"\\\"x\"\n")

    reply = compact({"code": 0, "msg": "", "data": {"levels": [1, 2]}})
    write("reply_pipeline_fuzz", "plain", b"\x00" + reply.encode())
    write("reply_pipeline_fuzz", "cached", b"\x04" + reply.encode())
    write("reply_pipeline_fuzz", "encoded_cached", b"\x05" + reply.encode())
    write("reply_pipeline_fuzz", "base64_cached", b"\x07" + base64.b64encode(reply.encode()))
    write("reply_pipeline_fuzz", "refused", b"\x04" + compact({"code": 120, "msg": "full"}).encode())
    write("reply_pipeline_fuzz", "not_json", b"\x04<html>gateway</html>")


    session = "fuzz-session"

    def raw(request_line, headers=(), body=""):
        lines = [request_line, "Host: fuzz"] + list(headers)
        if body:
            lines.append("Content-Length: %d" % len(body.encode()))
        return "\r\n".join(lines) + "\r\n\r\n" + body

    auth = "Session-Token: " + session
    write("server_request_fuzz", "time", raw("GET /config/tssca HTTP/1.1"))
    write("server_request_fuzz", "download", raw("GET /con/udd?userid=1 HTTP/1.1", [auth]))
    write("server_request_fuzz", "foreign", raw("GET /con/udd?userid=2 HTTP/1.1", [auth]))
    write("server_request_fuzz", "pack", raw("GET /cont/levscon?vid=7 HTTP/1.1"))
    write("server_request_fuzz", "walls", raw("GET /event/wallpaperList HTTP/1.1"))
    write("server_request_fuzz", "guest",
          raw("POST /user/login HTTP/1.1", ["Content-Type: application/json"],
              compact({"authType": 3, "firstName": "Player_x" + "\u00e9" * 70, "lastName": ""})))
    write("server_request_fuzz", "chunked",
          "POST /con/udu?userid=1 HTTP/1.1\r\n" + auth + "\r\nTransfer-Encoding: chunked\r\n\r\n"
          "10\r\n{\"data\":{\"coin\r\n12\r\nCount\":5},\"version\":0}\r\n0\r\n\r\n")
    write("server_request_fuzz", "two_lengths",
          "POST /user/logout HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}")
    write("server_request_fuzz", "headers",
          "GET /config/tssca HTTP/1.1\r\n" + "".join("X-%d: y\r\n" % i for i in range(70)) + "\r\n")
    write("server_request_fuzz", "upload", "@/con/udu?userid=1\n" + compact(
        {"version": 0, "data": {"currentLevel": 12, "coinCount": 40, "hintCount": 3,
                                "cached_level_infos": "[]", "cur_difficulty_base": 1.5}}))
    write("server_request_fuzz", "upload_out_of_range",
          "@/con/udu?userid=1\n" + compact({"version": 3, "data": {"currentLevel": -5}}))
    write("server_request_fuzz", "upload_deep",
          "@/con/udu?userid=1\n{\"data\":{\"x\":" + "[" * 80 + "]" * 80 + "}}")
    write("server_request_fuzz", "level",
          "@/level/dataUpload\n" + compact({"userId": "1", "stars": 3, "level": 5, "totalStars": 9}))
    write("server_request_fuzz", "logout", "@/user/logout\n{}")

    lists = [{"topic": "Space", "levels": [{"id": 1, "text": "outer space", "guide": "Space"},
                                          {"id": 2, "text": "a" * 14}, {"id": 3}]},
             {"topic": "space", "levels": [{"id": 4, "text": "deep space"}]}]
    write("wheel_levels_fuzz", "reply", b"\x00" + compact({"code": 0, "data": {"vid": 8,
                                                                             "lists": lists}}).encode())
    write("wheel_levels_fuzz", "reply_vid_0", b"\x00" + compact({"code": 0, "data": {"vid": 0}}).encode())
    write("wheel_levels_fuzz", "reply_wrong_shape", b"\x00" + compact({"data": {"vid": "x", "lists": {}}}).encode())
    write("wheel_levels_fuzz", "file", b"\x01" + compact(lists).encode())
    write("wheel_levels_fuzz", "file_damaged", b"\x01" + compact(lists).encode()[:-9])


if __name__ == "__main__":
    main()
