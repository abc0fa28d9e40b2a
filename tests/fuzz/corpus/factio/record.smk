lsm("a","b","c","d","e",1,2,3,[pace("k",["1","2"])],4)
gsm("t","5")
bewsum3("f",1,0x1F)
